/*
 * Paints one swatch and switches its chosen look; it knows nothing of its neighbours, so the owner
 * must deselect them.
 */
#include "ui/ColorPresentUI.h"

#include "balance/CarColorPreset.h"
#include "common/UIExtentions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

Button* ColorPresentUI::button() const {
    return GetComponent<Button>();
}

void ColorPresentUI::InitColor(const CarColorPreset& color) {
    // The paint's own alpha is replaced by 1 to keep the swatch opaque.
    if (UiImage* main = MainColorImage.Get()) main->SetColor(color.Color().WithAlpha(1));
    // Smoothness 0.5 gives the gloss layer an alpha of 0.35 by default.
    UIExtentions::SetAlpha(SmoothnessImage.Get(), color.Smoothness() * MaxSmoothness);
}

void ColorPresentUI::SelectColor(bool select) {
    if (GameObject* ring = SelectedObject.Get()) ring->SetActive(select);
    const float scale = select ? InSelectScale : InDeselectScale;
    transform()->SetLocalScale(Vector3(scale, scale, scale));
}
