#include "engine/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

float WheelFrictionCurve::MaxValue() const {
    return std::max(std::fabs(extremumValue), std::fabs(asymptoteValue)) * std::fabs(stiffness);
}
