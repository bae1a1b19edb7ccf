/*
 * Reduces each car to three numbers, finds their extremes over a list and expresses a car as
 * shares of the largest. Over has to come first: on a default range the maxima are 0, and Share
 * then answers 0 instead of dividing.
 */
#include "ui/CarParamsRange.h"

#include "balance/CarPreset.h"

#include <algorithm>

namespace {
float Share(float value, float max) {
    return max != 0 ? value / max : 0.0f;
}
} // namespace

CarStats CarStats::Of(const GameBalance::CarPreset& car) {
    const CarTemplate& prefab = car.CarPrefab();
    return {prefab.CarConfig.MaxMotorTorque, prefab.CarConfig.MaxSteerAngle, prefab.Mass};
}

CarParamsRange CarParamsRange::Over(const std::vector<AssetRef<GameBalance::CarPreset>>& cars) {
    CarParamsRange range;
    bool first = true;
    for (const AssetRef<GameBalance::CarPreset>& ref : cars) {
        const GameBalance::CarPreset* car = ref.Get();
        if (!car) continue;
        const CarStats s = CarStats::Of(*car);
        // The first readable car sets both ends; comparing against the initial zeros would hold
        // the minimum of positive values at 0.
        if (first) {
            range.min = range.max = s;
            first = false;
            continue;
        }
        range.min = {std::min(range.min.power, s.power), std::min(range.min.control, s.control),
                     std::min(range.min.mass, s.mass)};
        range.max = {std::max(range.max.power, s.power), std::max(range.max.control, s.control),
                     std::max(range.max.mass, s.mass)};
    }
    return range;
}

// With torques from 200 to 400 the power gauge starts at 200 / 400 × 0.5 = 0.25, while the weakest
// car reads 0.5.
CarStats CarParamsRange::SliderMin() const {
    return {Share(min.power, max.power) * 0.5f, Share(min.control, max.control) * 0.5f,
            Share(min.mass, max.mass) * 0.5f};
}

CarStats CarParamsRange::Ratios(const GameBalance::CarPreset& car) const {
    const CarStats s = CarStats::Of(car);
    return {Share(s.power, max.power), Share(s.control, max.control), Share(s.mass, max.mass)};
}
