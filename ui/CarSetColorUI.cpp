/*
 * Keeps a pool of swatches and refits it to each selected car, making new ones only when the pool
 * is too short. SelectCar then marks the saved colour and paints the showroom car. A click runs
 * Choose on the car and showroom object of the last SelectCar; both are held as plain pointers, so
 * they must outlive their selection.
 */
#include "ui/CarSetColorUI.h"

#include "balance/CarPreset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/PlayerProfile.h"
#include "ui/ColorPresentUI.h"
#include "ui/ColorSwatchRules.h"
#include "vehicle/ISetColor.h"

void CarSetColorUI::SelectCar(GameBalance::CarPreset& newCar, ISetColor* carOnScene) {
    m_CurrentCar = &newCar;
    m_CarOnScene = carOnScene;
    // Every swatch is hidden first, so going from a car with seven colours to one with four leaves
    // no surplus three on screen.
    for (const Ref<ColorPresentUI>& swatch : Colors)
        if (ColorPresentUI* s = swatch.Get()) {
            s->SelectColor(false);
            s->gameObject()->SetActive(false);
        }
    if (!MakeSwatch) return;
    const int count = ColorSwatchRules::ShownCount(newCar, MaxColors);
    for (int i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(i) >= Colors.size()) {
            ColorPresentUI* made = MakeSwatch();
            if (!made) return;
            auto* rect = made->GetComponent<RectTransform>();
            const Vector2 at = rect->anchoredPosition();
            // Only x is computed, y stays the template's: with a width of 60 and an offset of 40,
            // swatch 2 stands 200 units right of TemplateX.
            rect->SetAnchoredPosition(
                {ColorSwatchRules::SwatchX(TemplateX, OffsetBetweenPresets, rect->sizeDelta().x, i), at.y});
            Colors.emplace_back(made);
        }
        ColorPresentUI* swatch = Colors[static_cast<std::size_t>(i)].Get();
        if (!swatch) continue;
        swatch->gameObject()->SetActive(true);
        swatch->SelectColor(false);
        swatch->InitColor(newCar.AvailibleColors()[static_cast<std::size_t>(i)]);
        if (Button* button = swatch->button()) {
            // Pooled swatches come back here for each car; without the removal, handlers would
            // pile up and one click would run Choose several times.
            button->onClick.Remove(this);
            button->onClick.Add(this, [this, i] { Choose(i); });
        }
    }
    // SelectedIndex answers 0 even for an empty list, so a car without colours has to leave before
    // that index is used.
    if (count == 0) return;
    const int saved = ColorSwatchRules::SelectedIndex(PlayerProfile::GetCarColorIndex(newCar), count);
    if (ColorPresentUI* swatch = Colors[static_cast<std::size_t>(saved)].Get()) swatch->SelectColor(true);
    if (m_CarOnScene) m_CarOnScene->SetColor(newCar.AvailibleColors()[static_cast<std::size_t>(saved)]);
}

void CarSetColorUI::Choose(int index) {
    GameBalance::CarPreset* car = m_CurrentCar;
    if (!car || index >= static_cast<int>(car->AvailibleColors().size())) return;
    for (const Ref<ColorPresentUI>& swatch : Colors)
        if (ColorPresentUI* s = swatch.Get()) s->SelectColor(false);
    const CarColorPreset& color = car->AvailibleColors()[static_cast<std::size_t>(index)];
    PlayerProfile::SetCarColor(*car, color);
    if (ColorPresentUI* swatch = Colors[static_cast<std::size_t>(index)].Get()) swatch->SelectColor(true);
    if (m_CarOnScene) m_CarOnScene->SetColor(color);
}
