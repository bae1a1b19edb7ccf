#pragma once
// The rules of the car window's paint swatches: how many a car gets (a car with more colours than the
// window has room for is cut, with an error for the designer), where swatch i stands beside the template,
// and which one is selected for the colour the player saved.
namespace GameBalance {
class CarPreset;
}

namespace ColorSwatchRules {
// The car's colour count, at most `maxColors`; a longer list logs "In carPreset(CAR) Available colors are
// greater than the maximum count (Max count is N)".
int ShownCount(const GameBalance::CarPreset& car, int maxColors);
// Anchored x of swatch `index`: the template's x plus (offset + width) per swatch before it.
float SwatchX(float templateX, float offsetBetweenPresets, float swatchWidth, int index);
// The swatch of the saved colour index; the first when the saved one has no swatch (a list that got
// shorter, or a colour cut off).
int SelectedIndex(int savedIndex, int shownCount);
} // namespace ColorSwatchRules
