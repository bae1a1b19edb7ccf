#pragma once
// Tyre friction as a function of slip: rises to an extremum, falls to an asymptote, scaled by a stiffness.
// The value is a friction coefficient: tyre force = value x tyre load.

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;   // slip at the peak of the curve
    float extremumValue = 1.0f;  // friction coefficient at the peak
    float asymptoteSlip = 0.8f;  // slip from which the curve stays flat
    float asymptoteValue = 0.5f; // friction coefficient of a fully sliding tyre
    float stiffness = 1.0f;      // multiplier of the whole curve (the handbrake lowers it)

    // Signed coefficient for a signed slip; smooth, zero slope at the extremum and at the asymptote.
    float Evaluate(float slip) const;
    // Largest coefficient the curve reaches, stiffness included: the radius of the friction circle.
    float MaxValue() const;

    bool operator==(const WheelFrictionCurve&) const = default;

    static WheelFrictionCurve DefaultForward() { return {}; }
    static WheelFrictionCurve DefaultSideways() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
};
