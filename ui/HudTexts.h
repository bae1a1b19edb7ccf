#pragma once
// The texts of the race HUD, in the formats players see: lap "2/3", points "########0", multiplier
// "x4", speed "000" in km/h, drift ranking names "1:Emma(b)".
#include <string>

namespace HudTexts {

// "{0}/{1}".
std::string LapText(int currentLap, int lapsCount);
// Rounded to a whole number, halves away from zero, at least one digit: 12.5 -> "13".
std::string PointsText(float points);
// "x" and the number: 4 -> "x4".
std::string MultiplierText(int multiplier);
// The speed (m/s) in km/h, rounded, at least three digits: 2.19 m/s (7.9 km/h) -> "008".
std::string SpeedText(float metersPerSecond);
// "{0}:{1}" with the 1-based place and the name.
std::string DriftRankingName(int place, const std::string& playerName);

} // namespace HudTexts
