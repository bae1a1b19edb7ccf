// Steady UI frames must not touch the heap: layout, hit tests, hover and clicks, a HUD number that
// changes every frame and the draw lists. This binary counts every operator new while a test asks it to.
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiStyleSheet.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/CountingAllocator.h"

#include <cstdio>
#include <cstdlib>
#include <new>

using CountingAllocator::g_Allocations;
using CountingAllocator::g_Counting;

struct SteadyUi : UiFixture {
    // Operator news during 300 frames, after 300 more first: every number and state once, so the
    // buffers have reached their size.
    template <class Frame> long AllocationsOver(Frame&& frame) {
        for (int i = 0; i < 300; ++i)
            frame(i);
        g_Allocations = 0;
        g_Counting = true;
        for (int i = 0; i < 300; ++i)
            frame(i);
        g_Counting = false;
        return g_Allocations;
    }
};

TEST_F(SteadyUi, FramesWithInputAndChangingTextAllocateNothing) {
    Button* buttons[4];
    for (int i = 0; i < 4; ++i) {
        buttons[i] = UiFactory::CreateButton("Button", root, "RESTART");
        buttons[i]->rectTransform()->SetSizeDelta({300, 100});
        buttons[i]->rectTransform()->SetAnchoredPosition({-600 + 400 * static_cast<float>(i), 0});
    }
    int clicks = 0;
    buttons[1]->onClick.Add(this, [&clicks] { ++clicks; });
    Text* speed = UiFactory::CreateText("SpeedText", root, "0", 60);
    speed->rectTransform()->SetSizeDelta({400, 100});
    UiImage* gauge = UiFactory::CreateImage("Gauge", root, Color::green());
    gauge->SetType(ImageType::Filled);
    gauge->SetFillMethod(FillMethod::Radial360);

    char number[16];
    auto frame = [&](int i) {
        engine.StepFrame(1.0f / 60.0f);
        std::snprintf(number, sizeof number, "%d", (i * 37) % 300); // one to three digits
        speed->SetText(number);
        gauge->SetFillAmount(static_cast<float>(i % 100) / 100.0f);
        const Vector2 over{static_cast<float>(360 + 400 * (i % 4)), 540}; // hovers each button in turn
        events->PointerMove(PointerEventData::MousePointerId, over);
        events->PointerDown(PointerEventData::MousePointerId, over);
        events->PointerUp(PointerEventData::MousePointerId, over);
        events->PointerDown(0, {760, 540});
        events->PointerUp(0, {760, 540});
        events->Navigate(MoveDirection::Right);
        canvas->Rebuild();
    };
    EXPECT_EQ(AllocationsOver(frame), 0);
    EXPECT_GT(clicks, 300);
    EXPECT_FALSE(canvas->drawList().empty());
}

// A whole screen from a layout file in the house style: its animator running, the pointer sweeping over
// its controls and clicking, the focus moving, a number changing and a text field being edited (caret
// blinking) while the canvas is rebuilt every frame.
TEST_F(SteadyUi, AScreenFromALayoutFileAllocatesNothingFrameToFrame) {
    UiStyleSheet::SetCurrent(UiStyleSheet::Load(SKARNIVAL_SOURCE_DIR "/assets/ui-style/Style.json"));
    UiLayout layout = UiLayout::Load(SKARNIVAL_SOURCE_DIR "/tests/engine/ui/data/SampleMenu.json", root);
    UiStyleSheet::SetCurrent(nullptr);
    layout.animator()->SetTrigger("Show");
    Text* money = layout.Get<Text>("MoneyText");
    InputField* name = layout.Get<InputField>("Nickname");
    int clicks = 0;
    layout.Get<Button>("Wheel")->onClick.Add(this, [&clicks] { ++clicks; });
    engine.StepFrame(0.5f); // shown
    canvas->Rebuild();
    const Vector2 wheel = layout.Get<Button>("Wheel")->rectTransform()->WorldBounds().center();
    const Vector2 mute = layout.Get<Toggle>("Mute")->rectTransform()->WorldBounds().center();

    char number[16];
    auto frame = [&](int i) {
        engine.StepFrame(1.0f / 60.0f);
        std::snprintf(number, sizeof number, "%d", 12500 + (i * 37) % 300);
        money->SetText(number);
        const Vector2 over{wheel.x + static_cast<float>(i % 7) * 20 - 60, wheel.y};
        events->PointerMove(PointerEventData::MousePointerId, over);
        events->PointerDown(PointerEventData::MousePointerId, i % 2 ? wheel : mute);
        events->PointerUp(PointerEventData::MousePointerId, i % 2 ? wheel : mute);
        events->Navigate(i % 3 ? MoveDirection::Down : MoveDirection::Up);
        if (i % 60 == 0) name->BeginEdit(); // the pointer ends each edit again; a started edit blinks
        if (i % 100 == 0) layout.animator()->SetTrigger("Hide"); // the window tweens out and back in
        if (i % 100 == 10) layout.animator()->SetTrigger("Show");
        canvas->Rebuild();
    };
    EXPECT_EQ(AllocationsOver(frame), 0);
    EXPECT_GT(clicks, 100);
}
