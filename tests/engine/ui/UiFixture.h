#pragma once
// A headless engine with one canvas on a 1920 x 1080 screen (reference 1920 x 1080, so one unit is one
// pixel until a test changes the screen) and an event system.
#include "engine/core/Engine.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

struct UiFixture : ::testing::Test {
    Engine engine;
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", {1920, 1080}, 0.5f);
    EventSystem* events = UiFactory::CreateEventSystem();
    RectTransform& root = *canvas->rectTransform();

    UiFixture() { canvas->SetScreenSize({1920, 1080}); }

    // A widget of `size` with its anchors and pivot at `anchor` and its pivot `offset` from there.
    static void Place(RectTransform& rect, Vector2 anchor, Vector2 offset, Vector2 size) {
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(anchor);
        rect.SetAnchoredPosition(offset);
        rect.SetSizeDelta(size);
    }
    void Click(int pointer, Vector2 down, Vector2 up) {
        events->PointerDown(pointer, down);
        events->PointerUp(pointer, up);
    }
};

inline void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    constexpr float Tolerance = 0.01f;
    EXPECT_NEAR(actual.x, expected.x, Tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, Tolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, Tolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, Tolerance) << what;
}
