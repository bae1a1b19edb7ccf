#pragma once
// One paint swatch of the car window: the colour, a gloss layer whose strength is the paint's smoothness,
// and a ring shown while it is the chosen one (the chosen swatch also stands larger).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Button;
class CarColorPreset;
class GameObject;
class UiImage;

class ColorPresentUI final : public Behaviour {
public:
    Ref<UiImage> MainColorImage;
    Ref<UiImage> SmoothnessImage;
    Ref<GameObject> SelectedObject;
    float MaxSmoothness = 0.7f;
    float InSelectScale = 1.2f;
    float InDeselectScale = 0.8f;

    Button* button() const;
    void InitColor(const CarColorPreset& color);
    void SelectColor(bool select);
};
