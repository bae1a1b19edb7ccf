#include "common/TimeText.h"

#include "common/TextFormat.h"

#include <cmath>
#include <cstdio>

namespace {

// A time that is a hair below a whole hundredth (or thousandth) only because a float cannot hold it, s:
// two laps of 64.94 s, one stored as 64.94000244 and one as 64.93999481, must print alike. Far below a
// thousandth, so no real difference is hidden.
constexpr double RepresentationTolerance = 1e-4;

struct Parts {
    long long minutes, seconds, fraction;
};

Parts TimeParts(float t, long long unitsPerSecond) {
    double a = std::fabs(static_cast<double>(t));
    if (!std::isfinite(a)) a = 0.0;
    // Truncated to whole units once the representation error is taken off.
    const long long units = static_cast<long long>(
        std::floor((a + RepresentationTolerance) * static_cast<double>(unitsPerSecond)));
    const long long whole = units / unitsPerSecond;
    return {whole / 60, whole % 60, units % unitsPerSecond};
}

} // namespace

namespace OtherExtentions {

std::string ToStringTime(float t) {
    // The HUD shows this every few frames: written directly, it fits the string's own buffer and takes
    // nothing from the heap.
    const Parts p = TimeParts(t, 100);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", p.minutes, p.seconds, p.fraction);
    return text;
}

std::string ToStringTime(float t, std::string_view format) {
    const Parts p = TimeParts(t, 1000);
    return FormatText(format, {p.minutes, p.seconds, p.fraction});
}

} // namespace OtherExtentions
