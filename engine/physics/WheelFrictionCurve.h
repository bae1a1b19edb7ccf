#pragma once
// Tyre friction as a function of slip: rises to an extremum, falls to an asymptote, scaled by a stiffness.
// The value is a friction coefficient: tyre force = value x tyre load.
#include <cmath>

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;   // slip at the peak of the curve
    float extremumValue = 1.0f;  // friction coefficient at the peak
    float asymptoteSlip = 0.8f;  // slip from which the curve stays flat
    float asymptoteValue = 0.5f; // friction coefficient of a fully sliding tyre
    float stiffness = 1.0f;      // multiplier of the whole curve (the handbrake lowers it)

    // Signed coefficient for a signed slip; smooth, zero slope at the extremum and at the asymptote. Inline:
    // every tyre evaluates two curves in every sub-step.
    float Evaluate(float slip) const {
        float s = std::fabs(slip);
        float f;
        if (!(s > 0.0f)) return 0.0f; // also swallows NaN
        if (s < extremumSlip) {
            float u = s / extremumSlip;
            f = extremumValue * (u + u * u - u * u * u);
        } else if (s < asymptoteSlip) {
            float u = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
            f = extremumValue + (asymptoteValue - extremumValue) * (3.0f * u * u - 2.0f * u * u * u);
        } else {
            f = asymptoteValue;
        }
        return (slip < 0.0f ? -f : f) * stiffness;
    }
    // Largest coefficient the curve reaches, stiffness included: the radius of the friction circle.
    float MaxValue() const;

    bool operator==(const WheelFrictionCurve&) const = default;

    static WheelFrictionCurve DefaultForward() { return {}; }
    static WheelFrictionCurve DefaultSideways() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
};
