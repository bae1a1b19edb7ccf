/*
 * Plays a phone by turning left mouse events into one finger and held keys into an acceleration
 * vector. The mouse handlers run as events arrive, whereas Update runs once per frame and carries
 * the tilt over in m_Tilt.
 */
#include "engine/input/MobileEmulation.h"

#include "engine/math/Mathf.h"

#include <cmath>

MobileEmulation::MobileEmulation(MobileEmulationSettings settings) : m_Settings(std::move(settings)) {}

void MobileEmulation::OnMouseButton(InputDevices& devices, int button, bool pressed) const {
    if (button != 0) return;
    if (pressed)
        devices.touches.Down(MouseFingerId, devices.mousePosition);
    else
        devices.touches.Up(MouseFingerId, devices.mousePosition);
}

void MobileEmulation::OnMouseMoved(InputDevices& devices) const {
    devices.touches.Move(MouseFingerId, devices.mousePosition);
}

bool MobileEmulation::AnyHeld(const InputDevices& devices, const std::vector<KeyCode>& keys) {
    for (KeyCode key : keys)
        if (devices.keyboard.Held(static_cast<int>(key))) return true;
    return false;
}

void MobileEmulation::Update(InputDevices& devices, float seconds) {
    const bool modified = AnyHeld(devices, m_Settings.TiltModifiers());
    const bool left = AnyHeld(devices, m_Settings.TiltLeftKeys()) ||
                      (modified && AnyHeld(devices, m_Settings.ModifiedTiltLeftKeys()));
    const bool right = AnyHeld(devices, m_Settings.TiltRightKeys()) ||
                       (modified && AnyHeld(devices, m_Settings.ModifiedTiltRightKeys()));
    // Left and right held together cancel to 0, so the device levels out as if no key were held.
    const float direction = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    // With the default settings full tilt takes 0.75 / 1.5 = 0.5 s, and coming back level 0.75 / 3
    // = 0.25 s.
    if (direction != 0)
        m_Tilt =
            Mathf::MoveTowards(m_Tilt, direction * m_Settings.MaxTilt(), m_Settings.TiltSpeed() * seconds);
    else
        m_Tilt = Mathf::MoveTowards(m_Tilt, 0, m_Settings.ReturnSpeed() * seconds);
    // Gravity keeps pulling along the screen's normal; the phone is held flat-ish.
    const float tilt = Mathf::Clamp(m_Tilt, -1.0f, 1.0f);
    // Keeps the vector 1 g long: a tilt of 0.6 gives z = -0.8. The clamp above keeps the root's
    // argument from going negative when MaxTilt is set above 1.
    devices.acceleration = Vector3(tilt, 0, -std::sqrt(1 - tilt * tilt));
    devices.accelerometer = true;
}
