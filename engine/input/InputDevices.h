#pragma once
// Everything the input layer knows about the devices: keyboard, gamepads, mouse, touches and the
// accelerometer. Written by device events (SDL or injected), latched once per frame, read by queries.
#include "engine/input/ButtonSet.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TouchTracker.h"
#include "engine/math/Vector3.h"

#include <array>
#include <string>

inline constexpr int MouseButtonCount = 3; // 0 left, 1 right, 2 middle

struct InputDevices {
    ButtonSet<KeyCodeCount> keyboard;
    std::array<Gamepad, MaxGamepads> gamepads;
    ButtonSet<MouseButtonCount> mouseButtons;
    Vector2 mousePosition;               // pixels, origin bottom-left, +y up
    float pendingScroll = 0, scroll = 0; // mouse wheel notches since the last latch / this frame
    // Text typed since the last latch / this frame, UTF-8; capacity kept, so typing does not allocate.
    std::string pendingText, text;
    TouchTracker touches;
    Vector3 acceleration;       // device acceleration, g (lying flat: 0, 0, -1)
    bool accelerometer = false; // the device reports an accelerometer

    void Latch() {
        keyboard.Latch();
        for (Gamepad& pad : gamepads)
            pad.buttons.Latch();
        mouseButtons.Latch();
        scroll = pendingScroll;
        pendingScroll = 0;
        text.assign(pendingText);
        pendingText.clear();
        touches.Latch();
    }
};
