#pragma once
// Builds widget objects in the scene being built (or the active scene): a canvas, plain rects, images,
// texts and buttons with a caption, already wired (rect transform, target graphic, raycast flags).
// Every widget starts with its anchors and pivot at the parent's centre; callers then place it.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

#include "engine/core/GameObject.h"

#include <string>
#include <string_view>

namespace UiFactory {

// A canvas scaling from `referenceResolution`, following width (0) or height (1) or a blend.
Canvas* CreateCanvas(std::string name, const Vector2& referenceResolution = {1920, 1080},
                     float matchWidthOrHeight = 0.5f);
// The canvas screens built from layout files live on: 1920 x 1080 reference, scaled so the whole
// reference fits the screen (Expand); higher `sortingOrder` draws on top.
Canvas* CreateScreenCanvas(std::string name, int sortingOrder = 0);
EventSystem* CreateEventSystem();
// An empty widget (a rect transform only) under `parent`.
RectTransform* CreateRect(std::string name, RectTransform& parent);
UiImage* CreateImage(std::string name, RectTransform& parent, const Color& color = Color::white());
// A text that ignores pointers.
Text* CreateText(std::string name, RectTransform& parent, std::string_view text, float fontSize);

// A button: an image (its target graphic) with the behaviour `B`, and a child "Text" stretched over it
// with the caption centred.
template <class B = Button>
B* CreateButton(std::string name, RectTransform& parent, std::string_view caption, float fontSize = 36) {
    UiImage* background = CreateImage(std::move(name), parent);
    B* button = background->gameObject()->template AddComponent<B>();
    button->SetTargetGraphic(background);
    Text* label = CreateText("Text", *background->rectTransform(), caption, fontSize);
    label->rectTransform()->Stretch();
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(Color::black());
    return button;
}

// A toggle: a box image (its target graphic) with a check mark image inside it, shown while on.
Toggle* CreateToggle(std::string name, RectTransform& parent, const Vector2& size = {60, 60});
// A slider over 0..1: a track image, a fill from the left edge to the value and a square handle.
Slider* CreateSlider(std::string name, RectTransform& parent, const Vector2& size = {400, 40});

} // namespace UiFactory
