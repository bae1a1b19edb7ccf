/*
 * Finds a curve's highest coefficient and precomputes its reciprocals for repeated evaluation.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

float WheelFrictionCurve::MaxValue() const {
    return std::max(std::fabs(extremumValue), std::fabs(asymptoteValue)) * std::fabs(stiffness);
}

FrictionCurveShape<float> WheelFrictionCurve::Shape() const {
    // Equal slips would divide by zero; with 0 instead, Rising steps straight from the peak to the
    // asymptote value.
    auto reciprocal = [](float v) { return v != 0.0f ? 1.0f / v : 0.0f; };
    return {extremumSlip,
            reciprocal(extremumSlip),
            extremumValue,
            asymptoteSlip,
            reciprocal(asymptoteSlip - extremumSlip),
            asymptoteValue - extremumValue,
            asymptoteValue,
            stiffness};
}
