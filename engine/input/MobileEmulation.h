#pragma once
// A desktop playing a phone (--mobile): the left mouse button is a finger on the screen and keys tilt
// the device, which levels out again when they are released. It writes into the same device state
// a real phone fills, so touch and tilt schemes run unchanged.
#include "engine/input/InputDevices.h"
#include "engine/input/MobileEmulationSettings.h"

class MobileEmulation {
public:
    // The finger id the mouse plays.
    static constexpr int MouseFingerId = 0;

    explicit MobileEmulation(MobileEmulationSettings settings);

    // Mouse events as they arrive, after the mouse state itself was updated.
    void OnMouseButton(InputDevices& devices, int button, bool pressed) const;
    void OnMouseMoved(InputDevices& devices) const;
    // Once per frame after the keyboard was latched: moves the tilt by the held keys.
    void Update(InputDevices& devices, float seconds);

    // Sideways tilt now, g (negative: left).
    float tilt() const { return m_Tilt; }

private:
    static bool AnyHeld(const InputDevices& devices, const std::vector<KeyCode>& keys);

    MobileEmulationSettings m_Settings;
    float m_Tilt = 0;
};
