/*
 * Splits a time in seconds into whole minutes, seconds and a scaled fraction, then passes them to
 * FormatText as arguments 0, 1 and 2.
 */
#include "common/TimeText.h"

#include "common/TextFormat.h"

#include <cmath>

namespace {

// The sign is dropped, and minutes are not carried into hours: 3600 s gives 60 minutes.
std::string TimeParts(float t, std::string_view format, double fractionScale) {
    double a = std::fabs(static_cast<double>(t));
    // NaN and infinity become zero because converting them to an integer is undefined.
    if (!std::isfinite(a)) a = 0.0;
    long long whole = static_cast<long long>(a);
    long long minutes = whole / 60;
    long long seconds = whole % 60;
    // The cast truncates: 75.456 with scale 1000 leaves 0.456 and gives 456.
    long long fraction = static_cast<long long>(
        (a - 60.0 * static_cast<double>(minutes) - static_cast<double>(seconds)) * fractionScale);
    return FormatText(format, {minutes, seconds, fraction});
}

} // namespace

namespace OtherExtentions {

std::string ToStringTime(float t) {
    return TimeParts(t, "{0:00}:{1:00}:{2:00}", 100.0);
}

std::string ToStringTime(float t, std::string_view format) {
    return TimeParts(t, format, 1000.0);
}

} // namespace OtherExtentions
