#pragma once
// The desktop input the player's car reads: named axes and buttons and this frame's key and gamepad
// presses. The engine's input layer implements it; tests use a double.
#include <string_view>

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual float GetAxis(std::string_view name) const = 0;   // e.g. "Horizontal", -1 .. 1
    virtual bool GetButton(std::string_view name) const = 0;  // held, e.g. "Jump"
    virtual bool GetKeyDown(std::string_view key) const = 0;  // went down this frame, e.g. "r"
    virtual bool GetJoystickButtonDown(int button) const = 0; // first gamepad, went down this frame
};
