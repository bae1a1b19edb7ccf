/*
 * Builds the styled widgets that screens are put together from. The panel, label and button
 * helpers create through UiFactory and then apply the palette, while Place and Stretch only set
 * the geometry of a rect they are given and return it for chaining. AccentPanel and Dial are
 * themselves composed from Panel.
 */
#include "ui/ScreenKit.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

#include <cmath>

namespace ScreenKit {

namespace {
ColorBlock ButtonColors(const Color& normal) {
    ColorBlock colors;
    colors.normalColor = normal;
    // Highlighted and selected share one colour, so pointer hover and focus look the same.
    colors.highlightedColor = Colors::Accent;
    colors.selectedColor = Colors::Accent;
    colors.pressedColor = Colors::AccentDark;
    colors.disabledColor = {0.3f, 0.32f, 0.38f, 0.6f};
    colors.fadeDuration = 0.08f;
    return colors;
}
} // namespace

Canvas* MakeCanvas(std::string name, int sortingOrder) {
    return UiFactory::CreateScreenCanvas(std::move(name), sortingOrder);
}

Canvas* CanvasOn(GameObject& go, int sortingOrder) {
    go.AddComponent<RectTransform>();
    Canvas* canvas = go.AddComponent<Canvas>();
    canvas->scaler().mode = CanvasScaleMode::Expand;
    canvas->scaler().referenceResolution = Reference;
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

RectTransform& RootOf(Canvas& canvas) {
    // Dereferenced unchecked, so the canvas must have a rect; CanvasOn adds one before the Canvas.
    return *canvas.rectTransform();
}

RectTransform& Place(RectTransform& rect, const Vector2& anchor, const Vector2& position,
                     const Vector2& size) {
    // With both anchors on one point, the size delta is the widget's real size. The pivot on the
    // same point makes offsets run from the matching corner: anchor {1, 1} with position {-20,
    // -20} leaves the widget 20 units inside the parent's top and right edges.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

RectTransform& Stretch(RectTransform& rect, float margin) {
    rect.Stretch();
    // On a stretched rect the size delta is added to the parent's size, so a margin of 10 gives
    // -20, which is 10 off each side.
    rect.SetSizeDelta({-2 * margin, -2 * margin});
    return rect;
}

UiImage* Panel(std::string name, RectTransform& parent, const Color& color) {
    return UiFactory::CreateImage(std::move(name), parent, color);
}

UiImage* AccentPanel(std::string name, RectTransform& parent, const Color& color) {
    UiImage* panel = Panel(std::move(name), parent, color);
    UiImage* bar = Panel("AccentBar", *panel->rectTransform(), Colors::Accent);
    bar->SetRaycastTarget(false);
    RectTransform& rect = *bar->rectTransform();
    // The anchors span the parent's top edge, so the bar follows the panel's width, and the pivot
    // at its own top makes it hang 6 units down inside the panel.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 6});
    return panel;
}

Text* Label(std::string name, RectTransform& parent, std::string_view text, float size, TextAnchor align,
            const Color& color, bool bold) {
    Text* label = UiFactory::CreateText(std::move(name), parent, text, size);
    label->SetAlignment(align);
    label->SetColor(color);
    label->SetWrap(false);
    if (bold) label->SetFont(Font::Bold());
    return label;
}

Button* MenuButton(std::string name, RectTransform& parent, std::string_view caption, float fontSize) {
    Button* button = UiFactory::CreateButton(std::move(name), parent, caption, fontSize);
    button->SetColors(ButtonColors(Colors::Button));
    if (Text* text = button->GetComponentInChildren<Text>()) {
        text->SetColor(Colors::Text);
        text->SetFont(Font::Bold());
        text->SetWrap(false);
    }
    return button;
}

void Dial(RectTransform& parent, float radius, int count, float fromDegrees, float sweepDegrees,
          int majorEvery, const Color& color) {
    for (int i = 0; i < count; ++i) {
        // Testing majorEvery first avoids a remainder by zero; zero or less gives minor ticks
        // only. Otherwise tick 0 is a major one.
        const bool major = majorEvery > 0 && i % majorEvery == 0;
        // Dividing by count - 1 puts a tick on both ends: 5 ticks from 210 sweeping -240 stand at
        // 210, 150, 90, 30 and -30. A lone tick stays at fromDegrees instead of dividing by zero.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        const float degrees = fromDegrees + t * sweepDegrees;
        const float radians = degrees * 3.14159265f / 180.0f;
        const float length = major ? 26.0f : 14.0f;
        UiImage* tick = Panel("Tick", parent, major ? color : color.WithAlpha(color.a * 0.6f));
        tick->SetRaycastTarget(false);
        RectTransform& rect = *tick->rectTransform();
        // The tick is centred here, so its outer end lies on the circle whatever its length: at
        // radius 200 a major tick runs from 174 to 200 and a minor one from 186 to 200.
        const float r = radius - length / 2;
        rect.SetAnchoredPosition({std::cos(radians) * r, std::sin(radians) * r});
        rect.SetSizeDelta({length, major ? 5.0f : 3.0f});
        // The length lies along x, so turning by the tick's own angle points it along the radius.
        tick->transform()->SetLocalRotation(Quaternion::AngleAxis(degrees, Vector3::forward()));
    }
}

} // namespace ScreenKit
