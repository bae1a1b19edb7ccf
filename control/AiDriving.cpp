/*
 * Stateless rules that turn route progress and speed into look-ahead distances, and a target in
 * the car's frame into a speed, a throttle and a steering command.
 */
#include "control/AiDriving.h"

#include <cmath>

namespace AiDriving {

// The look-ahead grows with speed, so a faster car reacts to a turn earlier.
float NearTargetDistance(const AiConfig& config, float progress, float speed) {
    return progress + config.OffsetToFirstTargetPoint + config.SpeedFactorToFirstTargetPoint * speed;
}

float FarTargetDistance(const AiConfig& config, float progress, float speed) {
    return progress + config.OffsetToSecondTargetPoint + config.SpeedFactorToSecondTargetPoint * speed;
}

float LookAngle(const AiConfig& config, const Vector3& localTarget) {
    return Mathf::Clamp(Vector3::Angle(Vector3::forward(), localTarget), 0.0f, config.LookAngleSppedFactor);
}

// With limits of 40 and 120 km/h, a look angle at half of LookAngleSppedFactor gives straightness
// 0.5 and a target of 80.
float TargetSpeed(const AiConfig& config, float lookAngle, bool hasLimit, float speedLimit) {
    if (hasLimit) return speedLimit;
    const float straightness = Mathf::Clamp01(std::fabs(1 - lookAngle / config.LookAngleSppedFactor));
    return Mathf::Clamp(config.MinSpeed + straightness * (config.MaxSpeed - config.MinSpeed), config.MinSpeed,
                        config.MaxSpeed);
}

float Throttle(const AiConfig& config, float targetSpeed, float speedKmh, bool needBrake) {
    // Being too fast and too slow have separate gains, so braking can be tuned apart from
    // acceleration.
    const float sensitivity = targetSpeed < speedKmh ? config.BrakeSensitivity : config.AccelSensitivity;
    // Outside a braking zone a bot only lifts off when it is too fast.
    const float lower = needBrake ? -1.0f : 0.0f;
    return Mathf::Clamp(sensitivity * (targetSpeed - speedKmh), lower, 1.0f);
}

float SteerTarget(const Vector3& localTarget, float maxSteerAngle) {
    // atan2 keeps the side and also handles targets behind the car, where the angle passes 90
    // degrees and the clamp gives full lock.
    const float angle = std::atan2(localTarget.x, localTarget.z) * Mathf::Rad2Deg;
    return Mathf::Clamp(angle / maxSteerAngle, -1.0f, 1.0f);
}

float SteerTowards(const AiConfig& config, float current, float target, float step) {
    return Mathf::MoveTowards(current, target, config.SetSteerAngleSensitivity * step);
}

} // namespace AiDriving
