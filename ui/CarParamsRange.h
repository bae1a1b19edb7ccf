#pragma once
// The three gauges of the car window (power, control, mass) and their scale over the mode's cars: a car's
// gauge reads its value over the largest of the mode, and each gauge starts at half the smallest's share,
// so the weakest car still shows a bar and the strongest stops short of the end (1.1).
#include "balance/AssetRef.h"

#include <vector>

namespace GameBalance {
class CarPreset;
}

struct CarStats {
    float power = 0;   // the template's engine torque, N·m
    float control = 0; // its steering lock, degrees
    float mass = 0;    // its body mass, kg

    static CarStats Of(const GameBalance::CarPreset& car);
};

struct CarParamsRange {
    static constexpr float SliderMax = 1.1f;

    CarStats min, max; // 0 until computed over at least one car

    static CarParamsRange Over(const std::vector<AssetRef<GameBalance::CarPreset>>& cars);
    bool IsComputed() const { return max.power != 0; }
    // Each gauge's lowest value: (min / max) × 0.5.
    CarStats SliderMin() const;
    // The car's three readings: value / max (0 where the mode's max is 0).
    CarStats Ratios(const GameBalance::CarPreset& car) const;
};
