/*
 * Turns latched device state into one axis value per frame. Update first merges the bound keys and
 * buttons into a positive and a negative side, then moves the smoothed key value towards their
 * difference, and last lets the analog reading replace it where that is stronger. Only the key
 * value carries over between frames; stick readings are taken fresh.
 */
#include "engine/input/InputAxis.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace {

struct Digital {
    bool held = false;
    bool down = false;
    bool up = false;
    void Add(bool h, bool d, bool u) {
        held = held || h;
        down = down || d;
        up = up || u;
    }
};

// Merges all bindings of one side by OR, so a button counts if it is held on at least one
// connected pad.
Digital ReadSide(const InputDevices& devices, const std::vector<KeyCode>& keys,
                 const std::vector<GamepadButton>& buttons) {
    Digital side;
    for (KeyCode key : keys) {
        const int k = static_cast<int>(key);
        side.Add(devices.keyboard.Held(k), devices.keyboard.Down(k), devices.keyboard.Up(k));
    }
    for (GamepadButton button : buttons) {
        const int b = static_cast<int>(button);
        for (const Gamepad& pad : devices.gamepads)
            if (pad.connected) side.Add(pad.buttons.Held(b), pad.buttons.Down(b), pad.buttons.Up(b));
    }
    return side;
}

// Compares magnitudes but returns the signed value; on a tie the first argument wins.
float Stronger(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

} // namespace

float InputAxis::Analog(const InputDevices& devices) const {
    // The cap at 0.99 keeps the divisor 1 - dead above zero. With dead = 0.2 a stick at -0.6 gives
    // (0.6 - 0.2) / 0.8 = 0.5, and copysign makes it -0.5.
    const float dead = Mathf::Clamp(m_Settings.Dead(), 0.0f, 0.99f);
    float strongest = 0;
    for (const GamepadAxisBinding& binding : m_Settings.GamepadAxes()) {
        for (const Gamepad& pad : devices.gamepads) {
            if (!pad.connected) continue;
            const float v = Mathf::Clamp(pad.Axis(binding.axis) * binding.scale, -1.0f, 1.0f);
            // Past the dead zone the travel is stretched back to the full 0..1.
            const float past = std::fabs(v) <= dead ? 0.0f : (std::fabs(v) - dead) / (1 - dead);
            strongest = Stronger(strongest, std::copysign(past, v));
        }
    }
    return strongest;
}

void InputAxis::Update(const InputDevices& devices, float seconds) {
    const Digital positive = ReadSide(devices, m_Settings.PositiveKeys(), m_Settings.PositiveButtons());
    const Digital negative = ReadSide(devices, m_Settings.NegativeKeys(), m_Settings.NegativeButtons());
    m_Held = positive.held || negative.held;
    m_Down = positive.down || negative.down;
    m_Up = positive.up || negative.up;

    // Both sides held cancel to 0, so the value then falls back at the gravity.
    const float target = (positive.held ? 1.0f : 0.0f) - (negative.held ? 1.0f : 0.0f);
    if (target != 0) {
        // Snap drops a value of the opposite sign to 0 before moving: from 0.8 with target -1,
        // sensitivity 3 and 0.1 s, the result is -0.3 instead of 0.5.
        if (m_Settings.Snap() && m_KeyValue * target < 0) m_KeyValue = 0;
        m_KeyValue = Mathf::MoveTowards(m_KeyValue, target, m_Settings.Sensitivity() * seconds);
    } else {
        m_KeyValue = Mathf::MoveTowards(m_KeyValue, 0, m_Settings.Gravity() * seconds);
    }
    const float analog = Analog(devices);
    m_Value = Stronger(m_KeyValue, analog);
    m_RawValue = Stronger(target, analog);
}
