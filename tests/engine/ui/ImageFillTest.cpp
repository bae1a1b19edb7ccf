// The fill amount of images: bars from each edge and radial sweeps, checked by the area they cover.
#include "tests/engine/ui/UiFixture.h"

#include <cmath>

namespace {
// Adds up the triangles (0, i, i + 1) around the first point: four points give two triangles,
// fewer than three give 0. The absolute value makes the winding irrelevant, so clockwise and
// anticlockwise shapes can be compared, but overlapping triangles would count twice.
float FanArea(const FillShape& shape) {
    float area = 0;
    for (int i = 1; i + 1 < shape.count; ++i) {
        const Vector2 a = shape.points[static_cast<std::size_t>(i)] - shape.points[0];
        const Vector2 b = shape.points[static_cast<std::size_t>(i + 1)] - shape.points[0];
        area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

float DrawnArea(const UiDrawList& list) {
    float area = 0;
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    // Each three indices form one triangle; the bound leaves out an incomplete group at the end
    // and also holds for an empty list.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const UiVertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return area;
}
} // namespace

TEST(ImageFill, TheShownAreaIsTheFillAmountOfTheRect) {
    const Rect rect{-100, -50, 200, 100}; // not square: the radial sweep must follow the corners
    struct Case {
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
    } methods[] = {
        {FillMethod::Horizontal, FillOrigin::Left, true},  {FillMethod::Horizontal, FillOrigin::Right, true},
        {FillMethod::Vertical, FillOrigin::Bottom, true},  {FillMethod::Vertical, FillOrigin::Top, true},
        {FillMethod::Radial360, FillOrigin::Bottom, true}, {FillMethod::Radial360, FillOrigin::Top, false},
        {FillMethod::Radial360, FillOrigin::Left, true},   {FillMethod::Radial360, FillOrigin::Right, false}};
    for (const Case& m : methods)
        for (float amount : {0.0f, 0.1f, 0.25f, 0.5f, 0.7f, 1.0f, 1.5f}) {
            const FillShape shape = ComputeFill(rect, m.method, m.origin, amount, m.clockwise);
            // Amounts above 1 count as full: 1.5 expects 20000, just as 1.0 does, while 0.1
            // expects 2000.
            const float expected = std::min(amount, 1.0f) * 200 * 100;
            // Radial sweeps split the rect by angle, not by area: only quarters and halves are exact.
            const bool exact = m.method != FillMethod::Radial360 || amount == 0 || amount == 0.25f ||
                               amount == 0.5f || amount >= 1;
            // A quarter sweep from the middle of one edge ends at the middle of the next and cuts
            // off a 100 x 50 corner, exactly 5000 of 20000. For 0.1 or 0.7 the ray meets an edge
            // elsewhere, so only the limits are checked.
            if (exact)
                EXPECT_NEAR(FanArea(shape), expected, 0.5f) << static_cast<int>(m.method) << " " << amount;
            else {
                EXPECT_GT(FanArea(shape), 0) << static_cast<int>(m.method) << " " << amount;
                EXPECT_LT(FanArea(shape), 200 * 100) << static_cast<int>(m.method) << " " << amount;
            }
        }
}

TEST(ImageFill, BarsGrowFromTheirOriginAndSweepsTurnTheRightWay) {
    const Rect rect{0, 0, 100, 100};
    // A fill of 0.3 from the right covers x 70 to 100, so no point may lie left of 70.
    FillShape right = ComputeFill(rect, FillMethod::Horizontal, FillOrigin::Right, 0.3f, true);
    // A shape without points would pass this loop; the area test above is what catches a missing
    // fill.
    for (int i = 0; i < right.count; ++i)
        EXPECT_GE(right.points[static_cast<std::size_t>(i)].x, 70 - 1e-4f);
    FillShape top = ComputeFill(rect, FillMethod::Vertical, FillOrigin::Top, 0.3f, true);
    for (int i = 0; i < top.count; ++i)
        EXPECT_GE(top.points[static_cast<std::size_t>(i)].y, 70 - 1e-4f);
    // A quarter clockwise from the bottom covers the lower-left quarter; anticlockwise the lower-right.
    FillShape cw = ComputeFill(rect, FillMethod::Radial360, FillOrigin::Bottom, 0.25f, true);
    for (int i = 0; i < cw.count; ++i)
        EXPECT_LE(cw.points[static_cast<std::size_t>(i)].x, 50 + 1e-4f);
    // The same call with only the direction changed. The centre and the starting point lie at x =
    // 50 in both sweeps, which is why each bound includes 50.
    FillShape ccw = ComputeFill(rect, FillMethod::Radial360, FillOrigin::Bottom, 0.25f, false);
    for (int i = 0; i < ccw.count; ++i)
        EXPECT_GE(ccw.points[static_cast<std::size_t>(i)].x, 50 - 1e-4f);
}

struct FilledImage : UiFixture {};

TEST_F(FilledImage, TheDrawListFollowsTheFillAmountAndTheColour) {
    UiImage* bar = UiFactory::CreateImage("DriftTimeImage", root, {1, 0.5f, 0, 0.8f});
    bar->rectTransform()->SetSizeDelta({400, 40});
    bar->SetType(ImageType::Filled);
    bar->SetFillAmount(0.25f);
    // The draw list is read only after a Rebuild, so every change below is followed by one.
    canvas->Rebuild();
    EXPECT_NEAR(DrawnArea(canvas->drawList()), 0.25f * 400 * 40, 0.5f);
    const UiVertex& v = canvas->drawList().vertices().front();
    // Channels become bytes by rounding: 0.5 x 255 = 127.5 gives 128, and 0.8 x 255 gives 204.
    EXPECT_EQ(v.color[0], 255);
    EXPECT_EQ(v.color[1], 128);
    EXPECT_EQ(v.color[3], 204);

    bar->SetFillAmount(-1); // clamped: nothing drawn
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    canvas->Rebuild();
    EXPECT_TRUE(canvas->drawList().empty());

    // The fill amount is still 0 from above, so drawing the full 16000 shows that it plays no part
    // here.
    bar->SetType(ImageType::Simple); // a simple image ignores the fill
    canvas->Rebuild();
    EXPECT_NEAR(DrawnArea(canvas->drawList()), 400 * 40, 0.5f);

    bar->gameObject()->SetActive(false); // hidden widgets draw nothing
    canvas->Rebuild();
    EXPECT_TRUE(canvas->drawList().empty());
}
