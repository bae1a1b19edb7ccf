/*
 * Holds the counting, placing and choosing of swatches as functions without state, so the results
 * depend on the arguments alone.
 */
#include "ui/ColorSwatchRules.h"

#include "balance/CarPreset.h"
#include "common/TextFormat.h"
#include "engine/core/Log.h"

int ColorSwatchRules::ShownCount(const GameBalance::CarPreset& car, int maxColors) {
    const int count = static_cast<int>(car.AvailibleColors().size());
    if (count <= maxColors) return count;
    Log::Error(
        FormatText("In carPreset({0}) Available colors are greater than the maximum count (Max count is {1})",
                   {car.AssetName(), static_cast<long long>(maxColors)}));
    // A negative maximum becomes 0, so callers can use the result as a loop bound.
    return maxColors < 0 ? 0 : maxColors;
}

float ColorSwatchRules::SwatchX(float templateX, float offsetBetweenPresets, float swatchWidth, int index) {
    return templateX + (offsetBetweenPresets + swatchWidth) * static_cast<float>(index);
}

// Saved index 5 with four swatches shown gives 0, as does -1.
int ColorSwatchRules::SelectedIndex(int savedIndex, int shownCount) {
    return savedIndex >= 0 && savedIndex < shownCount ? savedIndex : 0;
}
