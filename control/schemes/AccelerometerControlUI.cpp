/*
 * Turns the sideways accelerometer reading into degrees, applies the dead zone, adds the slide
 * assist and eases the output towards the result each frame. The pedals bypass this and are read
 * on request through PedalAxis.
 */
#include "control/schemes/AccelerometerControlUI.h"

#include "control/schemes/CustomButton.h"
#include "control/schemes/PedalAxis.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace {
constexpr float DegreesPerG = 90; // a phone on its side reads 1 g sideways
constexpr float FullLock = 90;    // degrees of steer that give full lock
} // namespace

void AccelerometerControlUI::Awake() {
    ControlUI::Awake();
    if (GameObject* notice = AccelerometerNotSupportObject.Get())
        notice->SetActive(!Input::accelerometerSupported());
}

bool AccelerometerControlUI::AccelerationPressed() const {
    return PedalAxis::Pressed(AccelerationButton);
}
bool AccelerometerControlUI::DecelerationPressed() const {
    return PedalAxis::Pressed(DecelerationButton);
}

float AccelerometerControlUI::GetVerticalAxis() const {
    return PedalAxis::Value(AccelerationPressed(), DecelerationPressed());
}

// True even when the phone is level and no pedal is held, so on a supported device UserControl
// reads this scheme and not the desktop axes.
bool AccelerometerControlUI::ControlInUse() const {
    return Input::accelerometerSupported();
}

// Subtracting the dead zone makes steering start from 0 at its edge. With the defaults, a tilt of
// 27.5 gives (27.5 - 5) / 45 = 0.5, so 45 degrees.
float AccelerometerControlUI::TiltSteer(float tiltDegrees) const {
    if (tiltDegrees > DeadZone)
        return Mathf::Clamp((tiltDegrees - DeadZone) / MaxAngle, -1.0f, 1.0f) * FullLock;
    if (tiltDegrees < -DeadZone)
        return Mathf::Clamp((tiltDegrees + DeadZone) / MaxAngle, -1.0f, 1.0f) * FullLock;
    return 0;
}

void AccelerometerControlUI::Update() {
    if (!Input::accelerometerSupported()) return;
    const float steer = TiltSteer(Input::acceleration().x * DegreesPerG) + AssistAngle();
    // The assist can push the sum past full lock, so it is clamped before scaling to -1 .. 1.
    const float target = Mathf::Clamp(steer, -FullLock, FullLock) / FullLock;
    m_GetHorizontalAxis =
        Mathf::Lerp(m_GetHorizontalAxis, target, AccelerometerLerpSpeed * Time::deltaTime());
}
