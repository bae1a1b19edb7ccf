// The widgets a layout file builds from one object each: images, texts and the simple controls.
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/LayoutValues.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiStyleSheet.h"
#include "engine/ui/WidgetParts.h"

#include <nlohmann/json.hpp>

using LayoutValues::ReadColor;
using LayoutValues::ReadEnum;
using LayoutValues::ReadVector2;

// Colour and state colours are applied only if the style has them, so what the control and image
// start with otherwise stays. The background becomes the target graphic, the one image that the
// control's states act on.
void LayoutBuilder::ApplySelectableLook(Selectable& selectable, UiImage& background, const UiStyle& style,
                                        const AssetSource& at) {
    background.SetSprite(Sprite(style.sprite, at));
    if (style.color) background.SetColor(*style.color);
    if (style.states) selectable.SetColors(*style.states);
    selectable.SetTargetGraphic(&background);
}

// Applies the style first and the widget's keys second, so the keys win. ownKeys is true for a
// Text widget and false for the label inside a control, where only "FontSize" and "Text" are read
// from the widget.
void LayoutBuilder::ApplyText(FieldReader& reader, Text& text, const UiStyle& style, bool ownKeys) {
    if (!style.font.empty()) text.SetFont(m_Sheet.FontNamed(style.font));
    // A style size of 0 means the style sets none, and the text keeps the size it has.
    if (style.fontSize > 0) text.SetFontSize(style.fontSize);
    if (style.align) text.SetAlignment(*style.align);
    if (ownKeys) {
        if (reader.Has("Font")) {
            std::string font;
            reader.Required("Font", font);
            text.SetFont(m_Sheet.FontNamed(font));
        }
        if (reader.Has("Align")) text.SetAlignment(ReadEnum(reader, "Align", LayoutValues::TextAnchorNames));
        if (reader.Has("Wrap")) {
            bool wrap = true;
            reader.Required("Wrap", wrap);
            text.SetWrap(wrap);
        }
        if (reader.Has("LineSpacing")) {
            float spacing = 1;
            reader.Required("LineSpacing", spacing);
            text.SetLineSpacing(spacing);
        }
    }
    if (reader.Has("FontSize")) {
        float size = 0;
        reader.Required("FontSize", size);
        // Unlike in a style, 0 written in the layout file is an error here and not a way to leave
        // the size alone.
        if (size <= 0) reader.Fail("FontSize", "must be above 0");
        text.SetFontSize(size);
    }
    if (reader.Has("Text")) {
        std::string caption;
        reader.Required("Text", caption);
        text.SetText(caption);
    }
}

// Each branch adds its components, applies the style, lets the widget's keys override it and
// returns. Types without a branch go on to BuildControl. Children, navigation and container come
// later in BuildWidget, which relies on the components added here.
void LayoutBuilder::BuildOfType(FieldReader& reader, const std::string& name, const std::string& type,
                                RectTransform& rect, const UiStyle& style) {
    GameObject& go = *rect.gameObject();
    const ColorPalette& palette = m_Sheet.palette();
    // Sets the state in every case, so a control without the key is explicitly interactable.
    auto readInteractable = [&](Selectable& selectable) {
        bool interactable = true;
        reader.Optional("Interactable", interactable);
        selectable.SetInteractable(interactable);
    };
    // Makes the inner objects findable by name: the label of a button "Play" is listed as
    // "Play.Label". Call it after the object exists, since the pointer is stored as it is.
    auto part = [&](const std::string& partName, GameObject* object) {
        m_Widgets.push_back({name + "." + partName, "part", object});
    };

    // A plain rect has nothing to draw; its placement is already done.
    if (type == "Rect") return;
    if (type == "Panel" || type == "Image") {
        auto* image = go.AddComponent<UiImage>();
        if (style.color) image->SetColor(*style.color);
        // Starts from the style's sprite, which stays unless "Sprite" replaces it. An empty
        // "Sprite" therefore removes the style's picture, as Sprite returns null for it.
        std::string spriteName = style.sprite;
        reader.Optional("Sprite", spriteName);
        image->SetSprite(Sprite(spriteName, reader.Source()));
        if (reader.Has("Color")) image->SetColor(ReadColor(reader, "Color", palette));
        if (reader.Has("PreserveAspect")) {
            bool preserve = false;
            reader.Required("PreserveAspect", preserve);
            image->SetPreserveAspect(preserve);
        }
        if (reader.Has("RaycastTarget")) {
            bool target = true;
            reader.Required("RaycastTarget", target);
            image->SetRaycastTarget(target);
        }
        // This is the only key that turns the image into a filled one; origin, amount and
        // direction just set their own values.
        if (reader.Has("FillMethod")) {
            image->SetType(ImageType::Filled);
            image->SetFillMethod(ReadEnum(reader, "FillMethod", LayoutValues::FillMethodNames));
        }
        if (reader.Has("FillOrigin"))
            image->SetFillOrigin(ReadEnum(reader, "FillOrigin", LayoutValues::FillOriginNames));
        if (reader.Has("FillAmount")) {
            float amount = 1;
            reader.Required("FillAmount", amount);
            image->SetFillAmount(amount);
        }
        if (reader.Has("FillClockwise")) {
            bool clockwise = true;
            reader.Required("FillClockwise", clockwise);
            image->SetFillClockwise(clockwise);
        }
        return;
    }
    if (type == "Text") {
        auto* text = go.AddComponent<Text>();
        // Text does not take pointer hits, so a caption placed over a control does not block it.
        text->SetRaycastTarget(false);
        // Three sources in rising order: the style's text colour, the style's general colour, then
        // the widget's "Color" key further down.
        if (style.textColor) text->SetColor(*style.textColor);
        if (style.color) text->SetColor(*style.color);
        ApplyText(reader, *text, style, true);
        if (reader.Has("Color")) text->SetColor(ReadColor(reader, "Color", palette));
        return;
    }
    if (type == "Button") {
        auto* background = go.AddComponent<UiImage>();
        auto* button = go.AddComponent<Button>();
        ApplySelectableLook(*button, *background, style, reader.Source());
        // Must follow ApplySelectableLook, which sets the style's colour on the same image.
        if (reader.Has("Color")) background->SetColor(ReadColor(reader, "Color", palette));
        readInteractable(*button);
        WidgetParts::ButtonParts parts = WidgetParts::AddButtonParts(rect, style);
        // The label is made from the style and then adjusted by the widget's "Text" and
        // "FontSize".
        ApplyText(reader, *parts.label, style, false);
        part("Label", parts.label->gameObject());
        if (reader.Has("Icon")) {
            std::string icon;
            reader.Required("Icon", icon);
            // The size used when the file gives no "IconSize".
            Vector2 iconSize{64, 64};
            if (reader.Has("IconSize")) iconSize = ReadVector2(reader, "IconSize");
            // Sprite may return null for an unknown icon. The image is added and listed as a part
            // all the same, so code that looks up the icon by name still finds it.
            UiImage* image = WidgetParts::AddButtonIcon(rect, *parts.label, Sprite(icon, reader.Source()),
                                                        iconSize, style);
            part("Icon", image->gameObject());
        }
        WidgetParts::AddFocusRing(*button, rect, style);
        return;
    }
    // A toggle or a slider answers pointers over all of its rect (the label of a toggle, the space
    // around a slider's thin track), through a clear image that draws nothing.
    auto hitArea = [&] {
        auto* area = go.AddComponent<UiImage>();
        area->SetColor(Color::clear());
    };
    if (type == "Toggle") {
        hitArea();
        auto* toggle = go.AddComponent<Toggle>();
        WidgetParts::ToggleParts parts = WidgetParts::AddToggleParts(rect, style);
        // The box, not the clear hit image, is the target graphic, so state colours show on the
        // box while the whole rect takes the pointer.
        ApplySelectableLook(*toggle, *parts.box, style, reader.Source());
        parts.check->SetColor(style.textColor.value_or(Color::white()));
        // The check mark is handed over before the on state is set, so the toggle already knows
        // which graphic to show or hide.
        toggle->SetGraphic(parts.check);
        ApplyText(reader, *parts.label, style, false);
        bool on = false;
        reader.Optional("IsOn", on);
        toggle->SetIsOnWithoutNotify(on);
        readInteractable(*toggle);
        part("Box", parts.box->gameObject());
        part("Check", parts.check->gameObject());
        part("Label", parts.label->gameObject());
        // The ring goes round the box alone, as the toggle's rect also covers its label.
        WidgetParts::AddFocusRing(*toggle, *parts.box->rectTransform(), style);
        return;
    }
    if (type == "Slider") {
        hitArea();
        auto* slider = go.AddComponent<Slider>();
        WidgetParts::SliderParts parts = WidgetParts::AddSliderParts(rect, style);
        ApplySelectableLook(*slider, *parts.handle, style, reader.Source());
        // ApplySelectableLook has just put the style's sprite and colour on the handle. These two
        // lines replace them with a circle in the text colour, so they must come after it; the
        // style's main colour goes to the fill instead.
        parts.handle->SetSprite(UiSprites::Drawn("Circle"));
        parts.handle->SetColor(style.textColor.value_or(Color::white()));
        if (style.color) parts.fill->SetColor(*style.color);
        if (reader.Has("Color")) parts.fill->SetColor(ReadColor(reader, "Color", palette));
        // Without any keys the slider runs from 0 to 1 and starts at 0.
        float minValue = 0, maxValue = 1, value = 0;
        bool whole = false;
        reader.Optional("Min", minValue);
        reader.Optional("Max", maxValue);
        reader.Optional("WholeNumbers", whole);
        reader.Optional("Value", value);
        // Whole numbers, range and rects are set before the value. With "Max": 10 and "Value": 7
        // the slider then gets 7 when its range is already 0 to 10, not the one it was created
        // with.
        slider->SetWholeNumbers(whole);
        slider->SetRange(minValue, maxValue);
        slider->SetFillRect(parts.fill->rectTransform());
        slider->SetHandleRect(parts.handle->rectTransform());
        slider->SetValueWithoutNotify(value);
        readInteractable(*slider);
        part("Track", parts.track->gameObject());
        part("Fill", parts.fill->gameObject());
        part("Handle", parts.handle->gameObject());
        // The ring follows the handle, the part that moves, and not the whole track.
        WidgetParts::AddFocusRing(*slider, *parts.handle->rectTransform(), style);
        return;
    }
    // Covers the drop-down, text field and scrolling list, and reports a type that no branch
    // handles.
    BuildControl(reader, name, type, rect, style);
}
