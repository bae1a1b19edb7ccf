#include "common/TimeText.h"

#include "common/TextFormat.h"

#include <cmath>

namespace {

// A time that is a hair below a whole hundredth (or thousandth) only because a float cannot hold it, s:
// two laps of 64.94 s, one stored as 64.94000244 and one as 64.93999481, must print alike. Far below a
// thousandth, so no real difference is hidden.
constexpr double RepresentationTolerance = 1e-4;

std::string TimeParts(float t, std::string_view format, long long unitsPerSecond) {
    double a = std::fabs(static_cast<double>(t));
    if (!std::isfinite(a)) a = 0.0;
    // Truncated to whole units once the representation error is taken off.
    const long long units = static_cast<long long>(
        std::floor((a + RepresentationTolerance) * static_cast<double>(unitsPerSecond)));
    const long long whole = units / unitsPerSecond;
    return FormatText(format, {whole / 60, whole % 60, units % unitsPerSecond});
}

} // namespace

namespace OtherExtentions {

std::string ToStringTime(float t) {
    return TimeParts(t, "{0:00}:{1:00}:{2:00}", 100);
}

std::string ToStringTime(float t, std::string_view format) {
    return TimeParts(t, format, 1000);
}

} // namespace OtherExtentions
