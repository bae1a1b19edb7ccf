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

} // namespace UiFactory
