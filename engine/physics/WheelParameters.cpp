/*
 * Brings wheel tuning values into finite, bounded ranges. Each field passes through the scalar
 * Finite on its own, so one bad number is replaced without losing the rest of the curve, spring or
 * vector.
 */
#include "engine/physics/WheelParameters.h"

#include <cmath>

namespace WheelInput {

namespace {
constexpr float Huge = 1e7f;          // beyond any sensible length or slip
constexpr float MaxFriction = 100.0f; // friction coefficient; real tyres stay below 2, arcade ones below 5
constexpr float MaxSpring = 1e6f;     // N/m and N*s/m
} // namespace

float Finite(float value, float lo, float hi, float fallback) {
    // Infinity takes the fallback too, not the nearer limit: Clamp is reached only by finite
    // values.
    return std::isfinite(value) ? Mathf::Clamp(value, lo, hi) : fallback;
}

Vector3 Finite(const Vector3& value) {
    return {Finite(value.x, -Huge, Huge, 0), Finite(value.y, -Huge, Huge, 0),
            Finite(value.z, -Huge, Huge, 0)};
}

WheelFrictionCurve Sanitised(const WheelFrictionCurve& curve) {
    WheelFrictionCurve c;
    c.extremumSlip = Finite(curve.extremumSlip, 1e-4f, Huge, 1e-4f);
    c.extremumValue = Finite(curve.extremumValue, 0, MaxFriction, 0);
    // The lower bound is the extremumSlip cleaned just above, which keeps the two slips in order:
    // 0.4 with an asymptote of 0.2 gives 0.4 for both.
    c.asymptoteSlip = Finite(curve.asymptoteSlip, c.extremumSlip, Huge, c.extremumSlip);
    c.asymptoteValue = Finite(curve.asymptoteValue, 0, MaxFriction, 0);
    c.stiffness = Finite(curve.stiffness, 0, MaxFriction, 0);
    return c;
}

WheelSpring Sanitised(const WheelSpring& spring) {
    return {Finite(spring.spring, 0, MaxSpring, 0), Finite(spring.damper, 0, MaxSpring, 0),
            Finite(spring.targetPosition, 0, 1, 0.5f)};
}

} // namespace WheelInput
