#include "common/MathExtentions.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace MathExtentions {

float Clamp(float v) {
    return Mathf::Clamp01(v);
}
float Clamp(float v, float min, float max) {
    return Mathf::Clamp(v, min, max);
}
float Abs(float v) {
    return std::fabs(v);
}
float AbsClamp(float v) {
    return Mathf::Clamp01(std::fabs(v));
}
float AbsClamp(float v, float min, float max) {
    return Mathf::Clamp(std::fabs(v), min, max);
}

int LoopClamp(int v, int min, int max) {
    int range = max - min;
    if (range <= 0) return min;
    // Modular arithmetic gives the same result as repeated adding or subtracting, without the loop.
    int offset = (v - min) % range;
    return min + (offset < 0 ? offset + range : offset);
}

float LoopClamp(float v, float min, float max) {
    float range = max - min;
    if (!(range > 0.0f) || !std::isfinite(v)) return min;
    float offset = std::fmod(v - min, range);
    if (offset < 0.0f) offset += range;
    // fmod of a tiny negative can round up to exactly `range`, which is outside [min, max).
    return offset >= range ? min : min + offset;
}

int ToInt(float v) {
    float floor = std::floor(v);
    float frac = v - floor;
    if (frac == 0.5f) return static_cast<int>(std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f);
    return static_cast<int>(std::round(v));
}

} // namespace MathExtentions
