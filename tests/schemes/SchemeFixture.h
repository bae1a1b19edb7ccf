#pragma once
// A headless engine for the on-screen controls: its own data folder (the Control option lives there),
// an input layer fed by injection (a phone under --mobile emulation, or a desktop), the event system
// with the feed that hands it the fingers and the mouse, and one 1920 x 1080 canvas (one unit, one pixel).
#include "control/UserControl.h"
#include "control/schemes/ControlSchemesCanvas.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiInputFeed.h"
#include "playerdata/GameOptions.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

struct SchemeFixture : ::testing::Test {
    static constexpr float Frame = 0.02f; // s

    TempFolder folder;
    Engine engine;
    InputSystem* input = nullptr;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    ControlSchemesLayout layout; // the defaults, which the asset repeats

    SchemeFixture() { Storage::Open(folder.Path()); }
    ~SchemeFixture() override { UserControl::SetCurrentUIControl(nullptr); }

    // The input layer, event system and canvas; before any scheme is made.
    void Install(bool mobile, ControlType chosen) {
        GameOptions::SetCurrentControl(static_cast<int>(chosen));
        InputOptions options;
        options.mobileEmulation = mobile;
        auto system = std::make_unique<InputSystem>(InputSettings::Default(), options);
        input = system.get();
        engine.SetInput(std::move(system));
        events = UiFactory::CreateEventSystem();
        events->gameObject()->AddComponent<UiInputFeed>();
        canvas = UiFactory::CreateCanvas("Canvas", {1920, 1080}, 0.5f);
        canvas->SetScreenSize({1920, 1080});
    }
    RectTransform& Root() { return *canvas->rectTransform(); }

    void Step(int frames = 1, float seconds = Frame) {
        for (int i = 0; i < frames; ++i)
            engine.StepFrame(seconds);
    }
    // The screen point at the middle of a widget, after a layout.
    Vector2 Centre(const Behaviour& widget) {
        canvas->UpdateLayout();
        return widget.GetComponent<RectTransform>()->WorldBounds().center();
    }
};
