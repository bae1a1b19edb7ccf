/*
 * Formats race values as HUD strings with functions that keep no state.
 */
#include "ui/HudTexts.h"

#include <cmath>
#include <cstdio>

namespace HudTexts {

std::string LapText(int currentLap, int lapsCount) {
    return std::to_string(currentLap) + "/" + std::to_string(lapsCount);
}

std::string PointsText(float points) {
    // std::round takes halves away from zero.
    return std::to_string(static_cast<long long>(std::round(static_cast<double>(points))));
}

std::string MultiplierText(int multiplier) {
    return std::string("x").append(std::to_string(multiplier));
}

std::string SpeedText(float metersPerSecond) {
    // 1 m/s is 3.6 km/h, so 10 m/s gives 36 and the text "036".
    const long long kmh = static_cast<long long>(std::round(static_cast<double>(metersPerSecond) * 3.6));
    char text[24];
    // Three is a minimum width, so larger numbers are not cut. A 64-bit value needs at most 20
    // characters and the terminator, which fit.
    std::snprintf(text, sizeof text, "%03lld", kmh);
    return text;
}

std::string DriftRankingName(int place, const std::string& playerName) {
    return std::to_string(place) + ":" + playerName;
}

} // namespace HudTexts
