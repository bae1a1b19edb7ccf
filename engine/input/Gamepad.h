#pragma once
// One gamepad slot: whether a pad is plugged in, its buttons and its axes.
#include "engine/input/ButtonSet.h"
#include "engine/input/GamepadButton.h"

#include <array>

struct Gamepad {
    bool connected = false;
    ButtonSet<GamepadButtonCount> buttons;
    std::array<float, GamepadAxisCount> axes{}; // sticks -1..1 (+Y up), triggers 0..1

    float Axis(GamepadAxis axis) const { return axes[static_cast<int>(axis)]; }
};
