#pragma once
// Everything that tunes one wheel collider: suspension, tyre, spin and the driver's inputs. Plain data,
// kept apart from the wheel's running state so the wheel physics can be stepped and checked on its own.
#include "engine/math/Vector3.h"
#include "engine/physics/WheelFrictionCurve.h"

// The suspension spring.
struct WheelSpring {
    float spring = 35000.0f;     // stiffness, N/m
    float damper = 4500.0f;      // damping, N*s/m
    float targetPosition = 0.5f; // rest point as a fraction of the travel, 0 fully extended .. 1 compressed

    bool operator==(const WheelSpring&) const = default;
};

// How many sub-steps a car's wheels take per physics step.
struct WheelSubSteps {
    float speedThreshold = 5.0f; // forward speed, m/s, from which `stepsAbove` is used
    int stepsBelow = 5;
    int stepsAbove = 5;
};

struct WheelParameters {
    float mass = 20.0f;                 // wheel mass, kg (its spin inertia is 1/2 m r^2)
    float radius = 0.5f;                // m
    float dampingRate = 0.25f;          // spin damping, N*m*s/rad
    float suspensionDistance = 0.3f;    // suspension travel, m
    float forceAppPointDistance = 0.0f; // height of the force point above the contact base, m
    Vector3 center;                     // wheel centre at full compression, in the collider object's space
    WheelSpring suspensionSpring;
    WheelFrictionCurve forwardFriction = WheelFrictionCurve::DefaultForward();
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::DefaultSideways();
    float steerAngle = 0.0f;  // degrees about the wheel's up axis, positive to the right
    float motorTorque = 0.0f; // N*m, positive drives forward
    float brakeTorque = 0.0f; // N*m, >= 0
    WheelSubSteps subSteps;

    // Spin inertia, kg*m^2.
    float Inertia() const { return 0.5f * mass * radius * radius; }
};

// Setters pass values through these so that no input can make the simulation produce NaN.
namespace WheelInput {
// Non-finite values become `fallback`; finite ones are limited to lo..hi.
float Finite(float value, float lo, float hi, float fallback);
Vector3 Finite(const Vector3& value);
WheelFrictionCurve Sanitised(const WheelFrictionCurve& curve);
WheelSpring Sanitised(const WheelSpring& spring);
} // namespace WheelInput
