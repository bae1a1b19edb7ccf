#pragma once
// The car window's paint swatches: one per colour of the car (at most MaxColors), the saved one chosen;
// choosing a swatch saves the colour for the car and paints the showroom car.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

class ColorPresentUI;
class RectTransform;
class ISetColor;
namespace GameBalance {
class CarPreset;
}

class CarSetColorUI final : public Behaviour {
public:
    // Makes a swatch from the screen's template under the swatches' parent (its x is set here).
    std::function<ColorPresentUI*()> MakeSwatch;
    float TemplateX = 0;             // anchored x of the first swatch
    float OffsetBetweenPresets = 40; // units between swatches
    int MaxColors = 7;
    std::vector<Ref<ColorPresentUI>> Colors;

    void SelectCar(GameBalance::CarPreset& newCar, ISetColor* carOnScene);
    GameBalance::CarPreset* CurrentCar() const { return m_CurrentCar; }

private:
    void Choose(int index);

    GameBalance::CarPreset* m_CurrentCar = nullptr;
    ISetColor* m_CarOnScene = nullptr; // the showroom car, while it stands
};
