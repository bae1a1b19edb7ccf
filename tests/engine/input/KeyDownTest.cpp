// Down and up read true in exactly one frame, whichever device the button is on.
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Wraps one button of one device in callables, so the same frame-by-frame checks run on each
// device. The readers take a const system: reading must not use up an edge.
struct DeviceCase {
    const char* name;
    std::function<void(InputSystem&)> press;
    std::function<void(InputSystem&)> release;
    std::function<bool(const InputSystem&)> held;
    std::function<bool(const InputSystem&)> down;
    std::function<bool(const InputSystem&)> up;
};

// The pad case presses by enum and reads by joystick number, so it also checks that Y is number 3.
// The returned vector lives until the range-for over it ends.
std::vector<DeviceCase> Cases() {
    return {
        {"key R", [](InputSystem& i) { i.PressKey(KeyCode::R); },
         [](InputSystem& i) { i.ReleaseKey(KeyCode::R); },
         [](const InputSystem& i) { return i.GetKey(KeyCode::R); },
         [](const InputSystem& i) { return i.GetKeyDown(KeyCode::R); },
         [](const InputSystem& i) { return i.GetKeyUp(KeyCode::R); }},
        {"pad reset (3)", [](InputSystem& i) { i.PressGamepadButton(0, GamepadButton::Y); },
         [](InputSystem& i) { i.ReleaseGamepadButton(0, GamepadButton::Y); },
         [](const InputSystem& i) { return i.GetJoystickButton(3); },
         [](const InputSystem& i) { return i.GetJoystickButtonDown(3); },
         [](const InputSystem& i) { return i.GetJoystickButtonUp(3); }},
        {"mouse left", [](InputSystem& i) { i.PressMouseButton(0); },
         [](InputSystem& i) { i.ReleaseMouseButton(0); },
         [](const InputSystem& i) { return i.GetMouseButton(0); },
         [](const InputSystem& i) { return i.GetMouseButtonDown(0); },
         [](const InputSystem& i) { return i.GetMouseButtonUp(0); }},
    };
}

TEST(KeyDown, DownOnlyInTheFirstFrameUpOnlyInTheFrameAfterRelease) {
    for (const DeviceCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A fresh system for each case, so no edge carries over from the previous device.
        InputSystem input;
        // Only the pad case needs this, and the other cases are not affected by it.
        input.ConnectGamepad(0);
        input.PollFrame(0.016f);
        // Events are collected between polls and take effect at the next PollFrame, so all code in
        // a frame sees the same state.
        c.press(input);
        EXPECT_FALSE(c.down(input)) << "nothing changes before the poll";
        input.PollFrame(0.016f);
        EXPECT_TRUE(c.held(input));
        EXPECT_TRUE(c.down(input));
        // No new event arrives before this poll: held stays true and down must clear by itself.
        input.PollFrame(0.016f);
        EXPECT_TRUE(c.held(input));
        EXPECT_FALSE(c.down(input));
        c.release(input);
        input.PollFrame(0.016f);
        EXPECT_FALSE(c.held(input));
        EXPECT_TRUE(c.up(input));
        // The up edge clears in the same way after a single frame.
        input.PollFrame(0.016f);
        EXPECT_FALSE(c.up(input));
    }
}

// Press and release arrive between two polls, so the button is up before and after. Comparing held
// states alone would miss the tap, so both edges must be reported in the same frame while held
// reads false.
TEST(KeyDown, TapInsideOneFrameIsStillSeen) {
    for (const DeviceCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        InputSystem input;
        input.ConnectGamepad(0);
        c.press(input);
        c.release(input);
        input.PollFrame(0.016f);
        EXPECT_TRUE(c.down(input));
        EXPECT_TRUE(c.up(input));
        EXPECT_FALSE(c.held(input));
    }
}

TEST(KeyDown, RepeatedPressEventsWhileHeldGiveOneDown) {
    InputSystem input;
    input.PressKey(KeyCode::C);
    input.PollFrame(0.016f);
    // A second press without a release, as key repeat sends it. Down marks the change from
    // released to held, so this one must not count again.
    input.PressKey(KeyCode::C);
    input.PollFrame(0.016f);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::C));
    EXPECT_TRUE(input.GetKey(KeyCode::C));
}

TEST(KeyDown, GamepadButtonsOnlyOnTheirOwnPad) {
    InputSystem input;
    input.ConnectGamepad(0);
    input.ConnectGamepad(1);
    input.PressGamepadButton(1, GamepadButton::Start);
    input.PollFrame(0.016f);
    EXPECT_FALSE(input.GetJoystickButtonDown(7)) << "the first joystick is pad 0";
    // The second argument picks the pad slot, and without it the read goes to pad 0. Start is
    // number 7.
    EXPECT_TRUE(input.GetJoystickButtonDown(7, 1));
    EXPECT_FALSE(input.GetJoystickButtonDown(7, 2)) << "no pad in slot 2";
}

TEST(KeyNames, EveryGroupOfKeysHasItsName) {
    struct Named {
        const char* name;
        KeyCode key;
    };
    // The upper-case "Z" beside the lower-case "a" shows that case does not matter for letters.
    // "f13" lies just past the known function keys and must give None, not the code of some
    // neighbouring key.
    for (const Named& n :
         {Named{"a", KeyCode::A}, Named{"Z", KeyCode::Z}, Named{"0", KeyCode::Alpha0},
          Named{"9", KeyCode::Alpha9}, Named{"up", KeyCode::UpArrow}, Named{"escape", KeyCode::Escape},
          Named{"space", KeyCode::Space}, Named{"return", KeyCode::Return}, Named{"f1", KeyCode::F1},
          Named{"f11", KeyCode::F11}, Named{"f12", KeyCode::F12}, Named{"left shift", KeyCode::LeftShift},
          Named{"", KeyCode::None}, Named{"f13", KeyCode::None}, Named{"?", KeyCode::None}})
        EXPECT_EQ(KeyCodeFromName(n.name), n.key) << n.name;
}

} // namespace
