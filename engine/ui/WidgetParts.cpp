/*
 * Builds the child objects of buttons, toggles, sliders and scroll lists and gives them their look
 * from a UiStyle where one is passed. The parts go under a rect the caller already has; MakeButton
 * creates that rect as well and joins background, caption and focus ring. Captions are placed by
 * Inset and dressed by StyleText. Toggles and sliders read their height when the parts are made,
 * so the caller sets the size first.
 */
#include "engine/ui/WidgetParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiStyleSheet.h"

#include <algorithm>

namespace WidgetParts {

// An unset font or size keeps what the text already has, but an unset colour is overwritten with
// white.
void StyleText(Text& text, const UiStyle& style) {
    if (!style.font.empty()) text.SetFont(UiStyleSheet::Current().FontNamed(style.font));
    if (style.fontSize > 0) text.SetFontSize(style.fontSize);
    text.SetColor(style.textColor.value_or(Color::white()));
}

namespace {
// Stretches `rect` over its parent less the four insets (left, bottom, right, top).
void Inset(RectTransform& rect, const float (&edges)[4]) {
    rect.SetAnchors(Vector2::zero(), Vector2::one());
    rect.SetPivot({0.5f, 0.5f});
    // With edges 10, 4, 30, 6 the rect is 40 narrower and 10 shorter than its parent and its
    // centre moves by -10 and -1, which leaves exactly 10 free at the left and 30 at the right.
    rect.SetSizeDelta({-(edges[0] + edges[2]), -(edges[1] + edges[3])});
    rect.SetAnchoredPosition({(edges[0] - edges[2]) * 0.5f, (edges[1] - edges[3]) * 0.5f});
}
} // namespace

ButtonParts AddButtonParts(RectTransform& button, const UiStyle& style) {
    Text* label = UiFactory::CreateText("Label", button, "", 36);
    Inset(*label->rectTransform(), style.padding);
    label->SetAlignment(style.align.value_or(TextAnchor::MiddleCenter));
    label->SetWrap(false);
    StyleText(*label, style);
    return {label};
}

UiImage* AddButtonIcon(RectTransform& button, Text& label, const UiSprite* sprite, const Vector2& size,
                       const UiStyle& style) {
    UiImage* icon = UiFactory::CreateImage("Icon", button, style.textColor.value_or(Color::white()));
    icon->SetSprite(sprite);
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    RectTransform& rect = *icon->rectTransform();
    rect.SetSizeDelta(size);
    // Decided by the caption as it is now, so its text must be set before the icon is added.
    if (label.text().empty()) {
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetPivot({0.5f, 0.5f});
        return icon;
    }
    const float margin = std::max(style.padding[0], 20.0f);
    rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    rect.SetPivot({0, 0.5f});
    rect.SetAnchoredPosition({margin, 0});
    // The caption starts 12 past the icon: no left padding and an icon 32 wide give 20 + 32 + 12 =
    // 64.
    const float edges[4]{margin + size.x + 12, style.padding[1], style.padding[2], style.padding[3]};
    Inset(*label.rectTransform(), edges);
    return icon;
}

ToggleParts AddToggleParts(RectTransform& toggle, const UiStyle& style) {
    // sizeDelta is the height only while the anchors do not stretch the toggle vertically; the
    // floor of 24 keeps a box of usable size when it is small or zero.
    const float side = std::max(toggle.sizeDelta().y, 24.0f);
    UiImage* box = UiFactory::CreateImage("Box", toggle);
    box->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    box->rectTransform()->SetPivot({0, 0.5f});
    box->rectTransform()->SetSizeDelta({side, side});
    UiImage* check = UiFactory::CreateImage("Check", *box->rectTransform());
    check->rectTransform()->Stretch();
    // Relative to the stretched size: a box of 40 gives a check of 28.
    check->rectTransform()->SetSizeDelta({-side * 0.3f, -side * 0.3f});
    check->SetSprite(UiSprites::Drawn("IconCheck"));
    check->SetRaycastTarget(false);
    Text* label = UiFactory::CreateText("Label", toggle, "", 36);
    const float edges[4]{side + 20, 0, 0, 0};
    Inset(*label->rectTransform(), edges);
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->SetWrap(false);
    StyleText(*label, style);
    return {box, check, label};
}

SliderParts AddSliderParts(RectTransform& slider, const UiStyle& style) {
    const float height = std::max(slider.sizeDelta().y, 24.0f);
    UiImage* track = UiFactory::CreateImage("Track", slider, {0, 0, 0, 0.45f});
    track->SetSprite(UiSprites::Drawn("Pill"));
    RectTransform& trackRect = *track->rectTransform();
    trackRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    // For a height of 40 the track is 40 shorter than the slider and 12 thick.
    trackRect.SetSizeDelta({-height, height * 0.3f}); // the handle's half sticks out at either end
    UiImage* fill =
        UiFactory::CreateImage("Fill", trackRect, style.color.value_or(Color{0.95f, 0.55f, 0.1f, 1}));
    fill->SetSprite(UiSprites::Drawn("Pill"));
    fill->rectTransform()->SetPivot({0, 0.5f});
    fill->rectTransform()->SetSizeDelta(Vector2::zero());
    fill->SetRaycastTarget(false);
    // A child of the track, not of the slider: centred on either end of the track, it just reaches
    // the slider's edge.
    UiImage* handle = UiFactory::CreateImage("Handle", trackRect);
    handle->rectTransform()->SetSizeDelta({height, height});
    handle->SetRaycastTarget(false);
    return {track, fill, handle};
}

Button* MakeButton(std::string name, RectTransform& parent, const UiStyle& style, std::string_view caption) {
    UiImage* background =
        UiFactory::CreateImage(std::move(name), parent, style.color.value_or(Color::white()));
    // Only drawn sprites are looked up, so the name of a picture file gives null here.
    background->SetSprite(UiSprites::Drawn(style.sprite));
    auto* button = background->gameObject()->AddComponent<Button>();
    // Without states in the style the button keeps its own default tints.
    if (style.states) button->SetColors(*style.states);
    button->SetTargetGraphic(background);
    ButtonParts parts = AddButtonParts(*background->rectTransform(), style);
    parts.label->SetText(caption);
    AddFocusRing(*button, *background->rectTransform(), style);
    return button;
}

void AddFocusRing(Selectable& selectable, RectTransform& rect, const UiStyle& style) {
    if (!style.outline) return;
    UiImage* ring = UiFactory::CreateImage("FocusRing", rect, *style.outline);
    ring->rectTransform()->Stretch();
    ring->rectTransform()->SetSizeDelta({16, 16}); // 8 units outside the control
    ring->SetSprite(UiSprites::Drawn("BoxOutline"));
    // The ring covers the whole control, so it must not catch the pointer meant for it.
    ring->SetRaycastTarget(false);
    selectable.SetFocusMark(ring);
}

ScrollList* AddScrollParts(RectTransform& rect) {
    rect.gameObject()->AddComponent<RectMask>();
    auto* list = rect.gameObject()->AddComponent<ScrollList>();
    RectTransform* content = UiFactory::CreateRect("Content", rect);
    // Anchored and pivoted at the top edge, so the content follows the list's width and grows
    // downward as rows are added.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* column = content->gameObject()->AddComponent<LayoutGroup>();
    column->kind = LayoutKind::Column;
    column->align = LayoutAlign::Stretch;
    column->fit = true;
    list->SetContent(content);
    return list;
}

} // namespace WidgetParts
