/*
 * Assembles widgets from game objects and components. CreateRect makes the parented object that
 * images and texts are built on, and toggles and sliders are composed from images in turn. In the
 * composite widgets the behaviour sits on the outer image, and the inner parts have their raycast
 * target switched off so that they don't take the pointer from it. Parts are sized first and
 * handed to the behaviour afterwards.
 */
#include "engine/ui/UiFactory.h"

namespace UiFactory {

Canvas* CreateCanvas(std::string name, const Vector2& referenceResolution, float matchWidthOrHeight) {
    GameObject* go = GameObject::Create(std::move(name));
    go->AddComponent<RectTransform>();
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->scaler().mode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->scaler().referenceResolution = referenceResolution;
    canvas->scaler().matchWidthOrHeight = matchWidthOrHeight;
    return canvas;
}

Canvas* CreateScreenCanvas(std::string name, int sortingOrder) {
    Canvas* canvas = CreateCanvas(std::move(name));
    // Replaces the mode CreateCanvas has just set, while its default 1920 x 1080 reference
    // resolution is kept.
    canvas->scaler().mode = CanvasScaleMode::Expand;
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

EventSystem* CreateEventSystem() {
    return GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

RectTransform* CreateRect(std::string name, RectTransform& parent) {
    GameObject* go = GameObject::Create(std::move(name));
    go->transform()->SetParent(parent.transform(), false);
    return go->AddComponent<RectTransform>();
}

UiImage* CreateImage(std::string name, RectTransform& parent, const Color& color) {
    RectTransform* rect = CreateRect(std::move(name), parent);
    UiImage* image = rect->gameObject()->AddComponent<UiImage>();
    image->SetColor(color);
    return image;
}

Text* CreateText(std::string name, RectTransform& parent, std::string_view text, float fontSize) {
    RectTransform* rect = CreateRect(std::move(name), parent);
    Text* label = rect->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetRaycastTarget(false);
    return label;
}

Toggle* CreateToggle(std::string name, RectTransform& parent, const Vector2& size) {
    UiImage* box = CreateImage(std::move(name), parent);
    box->rectTransform()->SetSizeDelta(size);
    Toggle* toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->SetTargetGraphic(box);
    UiImage* mark = CreateImage("Checkmark", *box->rectTransform(), Color::black());
    mark->rectTransform()->Stretch();
    // The stretched anchors make the size delta relative to the box: a 60 x 60 box gives -24, so
    // the mark is 36 wide with 12 free on each side.
    mark->rectTransform()->SetSizeDelta(size * -0.4f); // a margin of a fifth on each side
    mark->SetRaycastTarget(false);
    toggle->SetGraphic(mark);
    return toggle;
}

Slider* CreateSlider(std::string name, RectTransform& parent, const Vector2& size) {
    UiImage* track = CreateImage(std::move(name), parent, {0.3f, 0.3f, 0.3f, 1});
    track->rectTransform()->SetSizeDelta(size);
    Slider* slider = track->gameObject()->AddComponent<Slider>();
    UiImage* fill = CreateImage("Fill", *track->rectTransform(), {0.9f, 0.6f, 0.1f, 1});
    fill->rectTransform()->Stretch();
    // With the pivot at the middle of the left edge, a change of width extends the fill to the
    // right only.
    fill->rectTransform()->SetPivot({0, 0.5f});
    fill->SetRaycastTarget(false);
    UiImage* handle = CreateImage("Handle", *track->rectTransform());
    // A square as high as the track: 40 x 40 on the default 400 x 40 slider.
    handle->rectTransform()->SetSizeDelta({size.y, size.y});
    handle->SetRaycastTarget(false);
    // The slider sits on the track, but the handle is its target graphic.
    slider->SetTargetGraphic(handle);
    slider->SetFillRect(fill->rectTransform());
    slider->SetHandleRect(handle->rectTransform());
    return slider;
}

} // namespace UiFactory
