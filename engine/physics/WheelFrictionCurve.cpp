#include "engine/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

float WheelFrictionCurve::Evaluate(float slip) const {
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

float WheelFrictionCurve::MaxValue() const {
    return std::max(std::fabs(extremumValue), std::fabs(asymptoteValue)) * std::fabs(stiffness);
}
