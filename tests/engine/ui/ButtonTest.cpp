// Buttons through the event system: clicks for the mouse and for fingers, presses held by several
// fingers at once, blockers, disabled buttons and the colour of each state.
#include "engine/core/Time.h"
#include "tests/engine/ui/UiFixture.h"

namespace {
constexpr int Mouse = PointerEventData::MousePointerId;
constexpr int Finger = 3;
const Vector2 Inside{960, 540}; // the button's centre
// The button is 400 x 100 around (960, 540), so it spans x 760 to 1160 and y 490 to 590. This
// point is one unit short of both far edges.
const Vector2 Edge{1159, 589};  // just inside its upper-right corner
// 210 units above the button's upper edge at 590, with the same x as its centre.
const Vector2 Outside{960, 800};
} // namespace

// Each test gets a new button and a new click count. The size is set in the constructor body
// because the factory call takes no size, and the positions above depend on it.
struct ButtonEvents : UiFixture {
    Button* button = UiFactory::CreateButton("PlayButton", root, "PLAY"); // 400 x 100, centred
    int clicks = 0, downs = 0, ups = 0;
    ButtonEvents() {
        button->rectTransform()->SetSizeDelta({400, 100});
        button->onClick.Add(this, [this] { ++clicks; });
    }
};

TEST_F(ButtonEvents, DownAndUpOverTheButtonClickForMouseAndFingers) {
    // A click needs both ends of the press on the button. Where the pointer goes down and where it
    // lifts are varied separately, so each half of that rule is seen to fail by itself.
    struct Case {
        const char* name;
        Vector2 down, up;
        int clicks;
    } cases[] = {
        {"down and up inside", Inside, Inside, 1},       {"down inside, up at the edge", Inside, Edge, 1},
        {"down inside, up outside", Inside, Outside, 0}, {"down outside, up inside", Outside, Inside, 0},
        {"both outside", Outside, Outside, 0},
    };
    for (int pointer : {Mouse, Finger})
        for (const Case& c : cases) {
            // The same button serves every case, so the count starts again to keep one case's
            // click out of the next.
            clicks = 0;
            Click(pointer, c.down, c.up);
            EXPECT_EQ(clicks, c.clicks) << c.name << (pointer == Mouse ? " (mouse)" : " (finger)");
            // Checked after each case, also when the pointer lifts outside: a press must not stay
            // behind and make the next case start half pressed.
            EXPECT_FALSE(button->IsPressed()) << c.name;
        }
}

TEST_F(ButtonEvents, ADisabledOrHiddenButtonDoesNothing) {
    button->SetInteractable(false);
    Click(Mouse, Inside, Inside);
    Click(Finger, Inside, Inside);
    // Down and up are sent apart here so that the pressed state can be read while the finger is
    // still down.
    events->PointerDown(Finger, Inside);
    EXPECT_FALSE(button->IsPressed());
    events->PointerUp(Finger, Inside);
    // The focus and submit path reaches a button without any pointer, so it has to respect the
    // disabled state too.
    events->SetSelected(button);
    events->Submit();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);

    button->SetInteractable(true);
    // Inactive is a different condition from disabled: the button is interactable again here, yet
    // gets no click until its object is active.
    button->gameObject()->SetActive(false);
    Click(Mouse, Inside, Inside);
    EXPECT_EQ(clicks, 0);
    button->gameObject()->SetActive(true);
    Click(Mouse, Inside, Inside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonEvents, APressLastsWhileAnyFingerHoldsItEvenAfterSlidingOff) {
    Button* brake = UiFactory::CreateButton("DecelerationButton", root, "");
    Place(*brake->rectTransform(), {0, 0}, {150, 150}, {200, 200});
    // Two fingers hold two different buttons, and neither press may release the other.
    events->PointerDown(0, Inside);
    events->PointerDown(1, {150, 150});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_TRUE(brake->IsPressed());
    EXPECT_TRUE(events->IsPointerOverWidget(0));

    events->PointerDown(2, {1000, 560}); // a second finger on the same button
    // The press is counted by finger. The fingers holding the button go from 0, to 0 and 2, to 2
    // alone, and the button is released when the last of them lifts, wherever that happens.
    events->PointerUp(0, Inside);
    EXPECT_TRUE(button->IsPressed());
    events->PointerMove(2, Outside); // slides off and stays down
    EXPECT_TRUE(button->IsPressed());
    events->PointerUp(2, Outside);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1); // finger 0 went down and up inside; finger 2 lifted outside

    events->PointerUp(1, {150, 150});
    EXPECT_FALSE(brake->IsPressed());
    // A new finger that lands on empty space belongs to no widget, even though other fingers have
    // used the buttons before it.
    events->PointerDown(4, Outside);
    EXPECT_FALSE(events->IsPointerOverWidget(4));
}

TEST_F(ButtonEvents, AGraphicOnTopSwallowsPointersAndATextCaptionDoesNot) {
    Click(Mouse, Inside, Inside); // the caption lies over the centre but ignores pointers
    EXPECT_EQ(clicks, 1);
    // The image is fully transparent and still blocks, because its raycast flag decides this and
    // not its alpha. Created after the button under the same root, it lies on top.
    UiImage* blocker = UiFactory::CreateImage("BlockerImage", root, Color::clear());
    blocker->rectTransform()->Stretch();
    Click(Mouse, Inside, Inside);
    Click(Finger, Inside, Inside);
    EXPECT_EQ(clicks, 1);
    blocker->SetRaycastTarget(false);
    Click(Finger, Inside, Inside);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonEvents, PointerDownAndUpReachOverridesWithTheEventRecord) {
    // Both overrides call the base first, so the button's own press handling still runs, and then
    // store a copy of the event that can be read after the call has ended.
    struct Recording : Button {
        std::vector<PointerEventData> down, up;
        void OnPointerDown(const PointerEventData& e) override {
            Button::OnPointerDown(e);
            down.push_back(e);
        }
        void OnPointerUp(const PointerEventData& e) override {
            Button::OnPointerUp(e);
            up.push_back(e);
        }
    };
    auto* pedal = UiFactory::CreateButton<Recording>("AccelerationButton", root, "");
    Place(*pedal->rectTransform(), {1, 0}, {-150, 150}, {200, 200}); // pivot at the lower-right corner
    // The lift point is well outside the 200 x 200 pedal. The up event still goes to the widget
    // that took the down, and carries the original press point as well as the new position.
    const Vector2 at{1700, 200}, lifted{1500, 500};
    events->PointerDown(Finger, at);
    events->PointerUp(Finger, lifted);
    ASSERT_EQ(pedal->down.size(), 1u);
    ASSERT_EQ(pedal->up.size(), 1u);
    EXPECT_EQ(pedal->down[0].pointerId, Finger);
    EXPECT_TRUE(pedal->down[0].isTouch());
    EXPECT_EQ(pedal->down[0].position, at);
    EXPECT_EQ(pedal->up[0].position, lifted);
    EXPECT_EQ(pedal->up[0].pressPosition, at);
}

TEST_F(ButtonEvents, TheTargetGraphicTakesTheColourOfEachState) {
    ColorBlock colors;
    colors.normalColor = {1, 1, 1, 1};
    colors.highlightedColor = {0.9f, 0.9f, 0, 1};
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.selectedColor = {0, 1, 0, 1};
    colors.disabledColor = {0.3f, 0.3f, 0.3f, 0.5f};
    // With a multiplier of 1 the tint equals the listed colours exactly, so the comparisons need
    // no tolerance.
    colors.colorMultiplier = 1;
    colors.fadeDuration = 0; // at once, so the tint can be read without waiting
    button->SetColors(colors);
    Graphic* graphic = button->targetGraphic();
    ASSERT_NE(graphic, nullptr);

    EXPECT_EQ(graphic->tint(), colors.normalColor);
    events->PointerMove(Mouse, Inside);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);
    EXPECT_EQ(graphic->tint(), colors.highlightedColor);
    // The mouse stays over the button from here until the press outside, so pressed and then
    // selected are seen to win over highlighted.
    events->PointerDown(Mouse, Inside);
    EXPECT_EQ(graphic->tint(), colors.pressedColor);
    events->PointerUp(Mouse, Inside); // a click focuses it
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Selected);
    EXPECT_EQ(graphic->tint(), colors.selectedColor);
    // This moves the mouse off the button as well as clearing the focus, which is why the result
    // is normal and not highlighted.
    events->PointerDown(Mouse, Outside); // pressing elsewhere takes the focus away
    events->PointerUp(Mouse, Outside);
    EXPECT_EQ(graphic->tint(), colors.normalColor);
    button->SetInteractable(false);
    EXPECT_EQ(graphic->tint(), colors.disabledColor);
    // The designer's colour stays; the tint multiplies it.
    EXPECT_EQ(graphic->color(), Color::white());
    // The base colour is white, so multiplying it by the tint gives the disabled colour itself,
    // alpha included.
    EXPECT_EQ(graphic->finalColor(), colors.disabledColor);
}

TEST_F(ButtonEvents, StateColoursFadeOverTheirDurationInRealTime) {
    ColorBlock colors = button->colors();
    colors.pressedColor = {0, 0, 0, 1};
    colors.fadeDuration = 0.2f;
    button->SetColors(colors);
    Time::SetTimeScale(0); // a paused game still fades its menus
    events->PointerDown(Mouse, Inside);
    // No frame has passed since the press, so the fade is still at its start, white.
    EXPECT_EQ(button->targetGraphic()->tint(), Color::white());
    // 0.1 of 0.2 seconds takes red half-way from 1 to 0, so 0.5; the second step of 0.1 finishes
    // the fade.
    engine.StepFrame(0.1f);
    EXPECT_NEAR(button->targetGraphic()->tint().r, 0.5f, 0.01f);
    engine.StepFrame(0.1f);
    EXPECT_NEAR(button->targetGraphic()->tint().r, 0, 0.01f);
}
