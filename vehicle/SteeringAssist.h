#pragma once
// Steering maths of the drive model: the driver's steer target and its rate limit, the direction of
// travel, and the two drift assists (automatic counter-steer and the yaw-rate assist with its limit).
// Pure functions over the car's state and its steering tuning, so they are tested without physics.
#include "engine/math/Vector3.h"

struct CarDriftConfig;

namespace SteeringAssist {

// How far past full lock the counter-steer may turn the front wheels, degrees.
inline constexpr float ExtraSteerForAssist = 10.0f;
// Below this speed (m/s) the car counts as standing.
inline constexpr float MinMovingSpeed = 1.0f;

// +1 forwards, 0 below MinMovingSpeed, -1 backwards (including exactly ±90°).
int CarDirection(float currentSpeed, float velocityAngle);
// Signed angle from the nose to the velocity about world up, degrees; positive: moving to the right of the
// nose.
float VelocityAngle(const Vector3& carForward, const Vector3& velocity);
// The steer angle the driver asks for with `horizontal` in -1..1, lock shrinking with speed when enabled.
float SteerTarget(float horizontal, float maxSteerAngle, float speedInHour, const CarDriftConfig& drift);
// The assists work above MinSpeedForSteerHelp (strictly) while travelling forwards.
bool HelpOn(float speedInHour, int carDirection, const CarDriftConfig& drift);
// Front wheel angle: the driver's angle plus the counter-steer, within MaxSteerAngle + ExtraSteerForAssist.
float FrontWheelSteer(float currentSteerAngle, float velocityAngle, bool helpOn, float maxSteerAngle,
                      const CarDriftConfig& drift);
// The yaw rate (rad/s) after the yaw-rate assist and its slide-dependent limit; only while help is on.
float AssistedYawRate(float yawRate, float velocityAngle, float currentSteerAngle, float step,
                      const CarDriftConfig& drift);

} // namespace SteeringAssist
