/*
 * Turns the driver's input and the car's slide angle into a front wheel angle and a corrected yaw
 * rate. The signed slide angle links the functions: it decides the direction of travel, which
 * gates the help, and it sets the size of both assists. Nothing is stored between calls, so the
 * caller carries the steer angle and yaw rate from step to step.
 */
#include "vehicle/SteeringAssist.h"

#include "balance/CarDriftConfig.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace SteeringAssist {

int CarDirection(float currentSpeed, float velocityAngle) {
    if (currentSpeed < MinMovingSpeed) return 0;
    return velocityAngle > -90.0f && velocityAngle < 90.0f ? 1 : -1;
}

float VelocityAngle(const Vector3& carForward, const Vector3& velocity) {
    return Vector3::SignedAngle(carForward, velocity, Vector3::up());
}

float SteerTarget(float horizontal, float maxSteerAngle, float speedInHour, const CarDriftConfig& drift) {
    float target = maxSteerAngle * horizontal;
    // The factor falls linearly with speed: at half of MaxSpeedForMinAngleMultiplier it is 0.5,
    // unless the clamp's ends are tighter.
    if (drift.EnableSteerAngleMultiplier)
        target *= Mathf::Clamp(1.0f - speedInHour / drift.MaxSpeedForMinAngleMultiplier,
                               drift.MinSteerAngleMultiplier, drift.MaxSteerAngleMultiplier);
    return target;
}

bool HelpOn(float speedInHour, int carDirection, const CarDriftConfig& drift) {
    return speedInHour > drift.MinSpeedForSteerHelp && carDirection == 1;
}

float FrontWheelSteer(float currentSteerAngle, float velocityAngle, bool helpOn, float maxSteerAngle,
                      const CarDriftConfig& drift) {
    // The assist turns the wheels towards the velocity and is held to one full lock by itself.
    // With lock 30, power 0.8 and a slide of 30° it is 24; a driver's 20 makes 44, which the final
    // limit cuts to 40.
    float assist =
        helpOn ? Mathf::Clamp(drift.HelpSteerPower * velocityAngle, -maxSteerAngle, maxSteerAngle) : 0.0f;
    float limit = maxSteerAngle + ExtraSteerForAssist;
    return Mathf::Clamp(currentSteerAngle + assist, -limit, limit);
}

float AssistedYawRate(float yawRate, float velocityAngle, float currentSteerAngle, float step,
                      const CarDriftConfig& drift) {
    // Not limited to 1: past MaxAngularVelocityHelpAngle the help and the limit extrapolate.
    float k = std::fabs(velocityAngle) / drift.MaxAngularVelocityHelpAngle;
    // Equal signs mean the wheels point to the side the car is sliding to, so help grows with the
    // slide. Otherwise it fades as the slide grows, and past k = 1 its sign flips against the
    // steer.
    if (velocityAngle * currentSteerAngle > 0.0f)
        yawRate += k * currentSteerAngle * drift.OppositeAngularVelocityHelpPower * step;
    else if (!Mathf::Approximately(currentSteerAngle, 0.0f))
        yawRate += (1.0f - k) * drift.PositiveAngularVelocityHelpPower * currentSteerAngle * step;
    // Linear in k: ends of 3 and 1 rad/s give 2 at k = 0.5, and -1 at k = 2, which is raised to 0
    // and stops the yaw.
    float limit = drift.AngularVelucityInMinAngle +
                  k * (drift.AngularVelucityInMaxAngle - drift.AngularVelucityInMinAngle);
    // Extrapolated far enough the line crosses zero; a negative limit would force a spin the other way.
    limit = std::max(limit, 0.0f);
    return Mathf::Clamp(yawRate, -limit, limit);
}

} // namespace SteeringAssist
