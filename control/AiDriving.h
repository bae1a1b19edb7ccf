#pragma once
// The computer driver's arithmetic, one function per rule: where on the route it looks, how fast it
// wants to go for the turn ahead, and how much throttle and steering that means. DriftAIControl
// applies them every physics step; kept apart so the rules can be checked without a car.
#include "balance/RegimeSettings.h"
#include "engine/math/Vector3.h"

namespace AiDriving {

using AiConfig = GameBalance::RegimeSettings::AiConfig;

// Route distances of the near and far target points for a car at `progress` m moving at `speed` m/s.
float NearTargetDistance(const AiConfig& config, float progress, float speed);
float FarTargetDistance(const AiConfig& config, float progress, float speed);

// Unsigned angle between the car's nose and the target (in the car's frame), degrees, clamped to
// 0 .. LookAngleSppedFactor.
float LookAngle(const AiConfig& config, const Vector3& localTarget);

// Target speed, km/h: the zone's limit when the car is in one, else MaxSpeed straight ahead falling to
// MinSpeed at LookAngleSppedFactor degrees off the nose.
float TargetSpeed(const AiConfig& config, float lookAngle, bool hasLimit, float speedLimit);

// Throttle for the speed error, -1 .. 1; below 0 only inside a zone that allows braking.
float Throttle(const AiConfig& config, float targetSpeed, float speedKmh, bool needBrake);

// Steering that points the wheels at the target, -1 .. 1 (positive right).
float SteerTarget(const Vector3& localTarget, float maxSteerAngle);

// The steering command moved towards `target` at SetSteerAngleSensitivity full locks per second.
float SteerTowards(const AiConfig& config, float current, float target, float step);

} // namespace AiDriving
