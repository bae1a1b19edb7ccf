/*
 * Each frame turns the car's slide into a roll and writes it to the visible body; RollFor holds
 * the whole rule and changes no state, so it can be called with made-up readings.
 */
#include "vehicle/effects/BodyTilt.h"

#include "common/MathExtentions.h"
#include "engine/math/Mathf.h"
#include "vehicle/CarController.h"

namespace {
// Below this speed, m/s, the body sits level.
constexpr float MinTiltSpeed = 1;
} // namespace

void BodyTilt::Awake() {
    Car = GetComponent<CarController>();
}

float BodyTilt::RollFor(float currentSpeed, float velocityAngle, float speedInHour) const {
    float raw = 0;
    if (currentSpeed < MinTiltSpeed)
        raw = 0;
    else if (velocityAngle > -90 && velocityAngle < 90)
        raw = -velocityAngle * AngleVelocityMultiplier;
    else
        raw = MathExtentions::LoopClamp(velocityAngle + 180, -180.0f, 180.0f) * RearAngleVelocityMultiplier;
    // Speed scales the roll before the limit applies: with the default settings, -170 degrees at
    // 30 km/h gives 10 * 0.4 = 4, halved to 2 degrees.
    return Mathf::Clamp(raw * Mathf::Clamp01(speedInHour / MaxTiltOnSpeed), -MaxAngle, MaxAngle);
}

void BodyTilt::Update() {
    if (!Car) return;
    m_Angle = RollFor(Car->CurrentSpeed(), Car->VelocityAngle(), Car->SpeedInHour());
    if (Body) Body->SetLocalRotation(Quaternion::AngleAxis(m_Angle, Vector3::forward()));
}
