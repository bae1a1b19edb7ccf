#pragma once
// Tyre friction as a function of slip: rises to an extremum, falls to an asymptote, scaled by a stiffness.
// The value is a friction coefficient: tyre force = value x tyre load.
#include "engine/physics/Lanes.h"

#include <cmath>

// A friction curve's shape with its divisions worked out once, for one slip (float) or for one slip per lane
// (Lanes::Float...): the wheel physics evaluates two curves per tyre in every sub-step.
template <class T> struct FrictionCurveShape {
    T extremumSlip{}, inverseExtremumSlip{}, extremumValue{};
    T asymptoteSlip{}, inverseFall{}, fall{}, asymptoteValue{};
    T stiffness{};

    // The coefficient for a slip of `s` >= 0 before the stiffness: rises to the extremum with zero slope
    // there, falls smoothly to the asymptote, flat beyond. 0 at 0 and for NaN.
    LANES_INLINE T Rising(T s) const {
        using namespace Lanes;
        T u = s * inverseExtremumSlip;
        T rising = extremumValue * (u + u * u - u * u * u);
        T v = (s - extremumSlip) * inverseFall;
        T falling = extremumValue + fall * (3.0f * v * v - 2.0f * v * v * v);
        T f = Select(s < extremumSlip, rising, Select(s < asymptoteSlip, falling, asymptoteValue));
        return Select(s > 0.0f, f, T{});
    }
    // |coefficient| for a signed slip, stiffness included.
    LANES_INLINE T Magnitude(T slip) const { return Lanes::Abs(Rising(Lanes::Abs(slip)) * stiffness); }
};

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;   // slip at the peak of the curve
    float extremumValue = 1.0f;  // friction coefficient at the peak
    float asymptoteSlip = 0.8f;  // slip from which the curve stays flat
    float asymptoteValue = 0.5f; // friction coefficient of a fully sliding tyre
    float stiffness = 1.0f;      // multiplier of the whole curve (the handbrake lowers it)

    // Signed coefficient for a signed slip; smooth, zero slope at the extremum and at the asymptote.
    float Evaluate(float slip) const {
        float f = Shape().Rising(std::fabs(slip)) * stiffness;
        return slip < 0.0f ? -f : f;
    }
    FrictionCurveShape<float> Shape() const;
    // Largest coefficient the curve reaches, stiffness included: the radius of the friction circle.
    float MaxValue() const;

    bool operator==(const WheelFrictionCurve&) const = default;

    static WheelFrictionCurve DefaultForward() { return {}; }
    static WheelFrictionCurve DefaultSideways() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
};
