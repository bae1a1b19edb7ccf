// A rect mask clips what lies below it, for drawing (a scissor rect on the batches) and for pointers.
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiFixture.h"

struct Masked : UiFixture {};

TEST_F(Masked, ChildrenAreClippedToTheMaskForDrawingAndPointers) {
    UiImage* panel = UiFactory::CreateImage("List", root, Color::black());
    Place(*panel->rectTransform(), {0, 0}, {100, 100}, {400, 300}); // x 100..500, y 100..400
    panel->gameObject()->AddComponent<RectMask>();
    Button* row = UiFactory::CreateButton("Row", *panel->rectTransform(), "ROW");
    Place(*row->rectTransform(), {0, 0}, {200, 150}, {600, 100}); // x 300..900, y 250..350: sticks out
    int clicks = 0;
    row->onClick.Add(this, [&clicks] { ++clicks; });

    canvas->Rebuild();
    const auto& batches = canvas->drawList().batches();
    ASSERT_FALSE(batches.empty());
    for (const UiBatch& batch : batches) {
        ASSERT_TRUE(batch.clipped);
        ExpectRect(batch.clip, {100, 100, 400, 300}, "scissor");
    }
    Click(PointerEventData::MousePointerId, {450, 300}, {450, 300});
    EXPECT_EQ(clicks, 1);
    Click(PointerEventData::MousePointerId, {700, 300}, {700, 300}); // on the row, but outside the mask
    EXPECT_EQ(clicks, 1);

    panel->GetComponent<RectMask>()->SetEnabled(false);
    Click(PointerEventData::MousePointerId, {700, 300}, {700, 300});
    EXPECT_EQ(clicks, 2);
}
