#pragma once
// The player's desktop input as the car controls read it (control/InputSource), answered by the current
// engine's input layer. With no input layer every axis reads 0 and nothing is pressed.
#include "control/InputSource.h"

class EngineInputSource final : public InputSource {
public:
    float GetAxis(std::string_view name) const override;
    bool GetButton(std::string_view name) const override;
    bool GetKeyDown(std::string_view key) const override;
    bool GetJoystickButtonDown(int button) const override;
};
