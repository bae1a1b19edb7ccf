#pragma once
// A named axis at run time: its settings and its smoothed value. Keys and gamepad buttons move the
// value towards ±1 at the sensitivity and let it fall back at the gravity; sticks and triggers are
// read directly past their dead zone. The stronger of the two is the axis value.
#include "engine/input/InputAxisSettings.h"
#include "engine/input/InputDevices.h"

class InputAxis {
public:
    explicit InputAxis(InputAxisSettings settings) : m_Settings(std::move(settings)) {}

    // Once per frame after the devices were latched; `seconds` is the real frame time.
    void Update(const InputDevices& devices, float seconds);

    const InputAxisSettings& settings() const { return m_Settings; }
    float value() const { return m_Value; }       // smoothed, -1..1
    float rawValue() const { return m_RawValue; } // -1, 0, 1 from keys, or the stick past its dead zone
    // Any bound key or gamepad button held / went down / went up this frame.
    bool held() const { return m_Held; }
    bool down() const { return m_Down; }
    bool up() const { return m_Up; }

private:
    float Analog(const InputDevices& devices) const;

    InputAxisSettings m_Settings;
    float m_KeyValue = 0; // smoothed key part, -1..1
    float m_Value = 0;
    float m_RawValue = 0;
    bool m_Held = false;
    bool m_Down = false;
    bool m_Up = false;
};
