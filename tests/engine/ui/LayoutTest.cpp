// Anchors, pivots, anchored positions and size deltas, laid out on screens of two sizes.
#include "common/UIExtentions.h"
#include "tests/engine/ui/UiFixture.h"

namespace {
// Anchors are fractions of the parent's rectangle and the pivot is a fraction of the widget's own.
// The size delta is added to the span between the anchors, so with equal anchors it is the size
// itself. The rectangles hold x, y, width and height, measured from the lower-left corner.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect at1080; // screen pixels on 1920 x 1080
    Rect at720;  // screen pixels on 1280 x 720 (canvas scale 2/3)
};

// In the second case the pivot lands at (1920 - 20, 1080 - 10) = (1900, 1070); taking off 200 x 50
// gives the corner (1700, 1020). In the last, the anchors span 1920 and the delta of -40 leaves
// 1880, centred and so starting at 20. The smaller screen multiplies each number by 2/3.
const LayoutCase Cases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {400, 100},
     {760, 490, 400, 100},
     {506.67f, 326.67f, 266.67f, 66.67f}},
    {"top-right corner, pivot in the corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-20, -10},
     {200, 50},
     {1700, 1020, 200, 50},
     {1133.33f, 680, 133.33f, 33.33f}},
    {"bottom-left, pivot at the centre",
     {0, 0},
     {0, 0},
     {0.5f, 0.5f},
     {150, 100},
     {100, 80},
     {100, 60, 100, 80},
     {66.67f, 40, 66.67f, 53.33f}},
    {"stretched with 50-unit margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-100, -100},
     {50, 50, 1820, 980},
     {33.33f, 33.33f, 1213.33f, 653.33f}},
    {"bottom bar: stretched across, fixed height",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 20},
     {-40, 120},
     {20, 20, 1880, 120},
     {13.33f, 13.33f, 1253.33f, 80}},
};
} // namespace

struct Layout : UiFixture {};

TEST_F(Layout, AnchorsPivotsAndOffsetsFollowTheScreenSize) {
    for (const LayoutCase& c : Cases) {
        RectTransform* rect = UiFactory::CreateRect(c.name, root);
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition(c.anchoredPosition);
        rect->SetSizeDelta(c.sizeDelta);

        canvas->SetScreenSize({1920, 1080});
        canvas->UpdateLayout();
        ExpectRect(rect->WorldBounds(), c.at1080, c.name);
        // None of the widget's own values are set again: the second result must follow from the
        // screen size alone.
        canvas->SetScreenSize({1280, 720});
        canvas->UpdateLayout();
        ExpectRect(rect->WorldBounds(), c.at720, c.name);
    }
}

TEST_F(Layout, NestedWidgetsFollowTheirParentAndTheTransformSitsOnThePivot) {
    RectTransform* panel = UiFactory::CreateRect("Panel", root);
    Place(*panel, {0, 0}, {100, 100}, {800, 400}); // lower-left corner at (100, 100)
    RectTransform* badge = UiFactory::CreateRect("Badge", *panel);
    // The panel's upper-right corner is (900, 500), which puts the badge's pivot at (890, 490) and
    // its lower-left corner 50 lower on each axis, at (840, 440).
    Place(*badge, {1, 1}, {-10, -10}, {50, 50}); // inside the panel's upper-right corner
    canvas->UpdateLayout();
    ExpectRect(badge->WorldBounds(), {840, 440, 50, 50}, "badge");
    // The position of a widget's transform is its pivot in screen pixels (the steering wheel's centre).
    EXPECT_NEAR(badge->transform()->position().x, 890, 0.01f);
    EXPECT_NEAR(badge->transform()->position().y, 490, 0.01f);

    // Scaling the panel scales what is inside it about the panel's pivot (here its lower-left corner).
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    canvas->UpdateLayout();
    // Distances from (100, 100) are halved: x is 100 + 740 / 2 = 470 and y is 100 + 340 / 2 = 270.
    ExpectRect(badge->WorldBounds(), {470, 270, 25, 25}, "badge in a half-size panel");
}

TEST_F(Layout, AWiderScreenMatchedOnHeightKeepsTheHeightOfTheDesign) {
    canvas->scaler().matchWidthOrHeight = 1;
    RectTransform* bar = UiFactory::CreateRect("Bar", root);
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetAnchoredPosition({0, 0});
    bar->SetSizeDelta({0, 108}); // a tenth of the reference height
    canvas->SetScreenSize({2560, 1080});
    canvas->UpdateLayout();
    // The height equals the reference, so the scale is 1. Matching the width would give 2560 /
    // 1920 = 4/3 and a bar 144 pixels high.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    ExpectRect(bar->WorldBounds(), {0, 972, 2560, 108}, "top bar");
}

TEST(CanvasScale, ReferenceResolutionMatchedByWidthHeightOrBlend) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1920, 1080}, 0.5f, 1},
        {{3840, 2160}, 0, 2},
        {{1280, 720}, 1, 2.0f / 3},
        {{2560, 1080}, 0, 4.0f / 3},
        {{2560, 1080}, 1, 1},
        {{3840, 540}, 0.5f, 1}, // twice as wide, half as tall: the log-space blend keeps 1
    };
    // For the last case the width ratio is 2 and the height ratio 0.5. Their logarithms cancel out
    // at an even blend, giving 1, where a plain average of the ratios would give 1.25.
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // In this mode the given factor is returned whatever the screen, even one far below the
    // reference size.
    CanvasScaler constant;
    constant.mode = CanvasScaleMode::ConstantPixelSize;
    constant.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(constant.ScaleFor({640, 480}), 1.5f);
}

TEST_F(Layout, AnchoredSettersChangeOneCoordinate) {
    RectTransform* rect = UiFactory::CreateRect("Marker", root);
    // Three different values, so a setter that touched or swapped another coordinate would show.
    rect->SetAnchoredPosition3D({1, 2, 3});
    TransformExtensions::SetAnchoredX(*rect, 10);
    EXPECT_EQ(rect->anchoredPosition3D(), (Vector3{10, 2, 3}));
    TransformExtensions::SetAnchoredY(*rect, 20);
    EXPECT_EQ(rect->anchoredPosition3D(), (Vector3{10, 20, 3}));
    TransformExtensions::SetAnchoredZ(*rect, 30);
    EXPECT_EQ(rect->anchoredPosition3D(), (Vector3{10, 20, 30}));
    canvas->UpdateLayout();
    // Depth takes no part in the rectangle: the layout passes it on to the transform unchanged.
    EXPECT_FLOAT_EQ(rect->transform()->localPosition().z, 30);
}

TEST_F(Layout, SetAlphaKeepsTheColourAndIgnoresAMissingWidget) {
    UiImage* image = UiFactory::CreateImage("Fade", root, {0.2f, 0.4f, 0.6f, 1});
    // The colour channels differ from one another, so one that was reset or swapped would be
    // noticed.
    UIExtentions::SetAlpha(image, 0.25f);
    EXPECT_EQ(image->color(), (Color{0.2f, 0.4f, 0.6f, 0.25f}));
    Text* text = UiFactory::CreateText("Percent", root, "50%", 20);
    text->SetColor({1, 0, 0, 1});
    UIExtentions::SetAlpha(text, 0);
    EXPECT_EQ(text->color(), (Color{1, 0, 0, 0}));
    UIExtentions::SetAlpha(nullptr, 0.5f); // no widget: nothing happens
}
