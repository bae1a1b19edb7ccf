// The controls a layout file builds from parts: the drop-down list, the text field and the scrolling list.
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/LayoutValues.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiStyleSheet.h"
#include "engine/ui/WidgetParts.h"

// Falls back to the widget itself when there is no list or the list has no content rect. It has to
// run after the widget's parts are built, or a scrolling list would not yet be recognised.
RectTransform& LayoutBuilder::ChildrenParent(RectTransform& rect) {
    if (auto* list = rect.GetComponent<ScrollList>(); list && list->content()) return *list->content();
    return rect;
}

// The last stop for a type, reached when BuildOfType has no branch for it. Each branch adds the
// background first and the control second, since the shared look needs both, then builds the
// parts, reads the keys and lists the parts.
void LayoutBuilder::BuildControl(FieldReader& reader, const std::string& name, const std::string& type,
                                 RectTransform& rect, const UiStyle& style) {
    GameObject& go = *rect.gameObject();
    // Lists an inner object under a dotted name, so the arrow of "Quality" becomes
    // "Quality.Arrow". It skips Register, so no check for a duplicate name is made here.
    auto part = [&](const std::string& partName, GameObject* object) {
        m_Widgets.push_back({name + "." + partName, "part", object});
    };
    auto readInteractable = [&](Selectable& selectable) {
        bool interactable = true;
        reader.Optional("Interactable", interactable);
        selectable.SetInteractable(interactable);
    };

    if (type == "Dropdown") {
        auto* background = go.AddComponent<UiImage>();
        auto* dropdown = go.AddComponent<Dropdown>();
        ApplySelectableLook(*dropdown, *background, style, reader.Source());
        dropdown->SetStyle(style);
        WidgetParts::ButtonParts parts = WidgetParts::AddButtonParts(rect, style);
        // A caption sits at the left unless the style sets an alignment.
        parts.label->SetAlignment(style.align.value_or(TextAnchor::MiddleLeft));
        if (reader.Has("FontSize")) {
            float size = 0;
            reader.Required("FontSize", size);
            parts.label->SetFontSize(size);
        }
        UiImage* arrow = UiFactory::CreateImage("Arrow", rect, style.textColor.value_or(Color::white()));
        arrow->SetSprite(UiSprites::Drawn("IconArrowDown"));
        // The arrow lies over the control, so it is kept out of pointer hits.
        arrow->SetRaycastTarget(false);
        // Anchors and pivot are both at the middle of the right edge, so the position below puts
        // the arrow's right side 20 units in from that edge.
        arrow->rectTransform()->SetAnchors({1, 0.5f}, {1, 0.5f});
        arrow->rectTransform()->SetPivot({1, 0.5f});
        arrow->rectTransform()->SetAnchoredPosition({-20, 0});
        // Half the control's height, but at least 24: a height of 60 gives 30, and a height of 40
        // gives 24 instead of 20. A vertically stretched control with no "Size" has a height delta
        // of 0 and so also gets 24.
        const float side = std::max(24.0f, rect.sizeDelta().y * 0.5f);
        arrow->rectTransform()->SetSizeDelta({side, side});
        dropdown->SetCaption(parts.label);
        std::vector<std::string> options;
        reader.Optional("Options", options);
        // The options go in before the value, which is an index into them. The value is set
        // without notifying, as this is setup and not a choice by the player.
        dropdown->SetOptions(std::move(options));
        int value = 0;
        reader.Optional("Value", value);
        dropdown->SetValueWithoutNotify(value);
        // Reads straight into the control's field, so its own default stays when the key is
        // absent.
        reader.Optional("VisibleRows", dropdown->visibleRows);
        if (dropdown->visibleRows < 1) reader.Fail("VisibleRows", "must be 1 or more");
        readInteractable(*dropdown);
        part("Label", parts.label->gameObject());
        part("Arrow", arrow->gameObject());
        WidgetParts::AddFocusRing(*dropdown, rect, style);
        return;
    }
    if (type == "InputField") {
        auto* background = go.AddComponent<UiImage>();
        auto* field = go.AddComponent<InputField>();
        ApplySelectableLook(*field, *background, style, reader.Source());
        // The text slides inside a clipped area when it is wider than the field.
        RectTransform* area = UiFactory::CreateRect("Area", rect);
        area->Stretch();
        // Shrinks the area by the padding and shifts it by half the difference of opposite sides.
        // With padding 20, 8, 10, 4 the size delta is (-30, -12) and the offset is (5, 2), which
        // leaves 20 and 10 units at the two ends when the pivot is centred.
        area->SetSizeDelta({-(style.padding[0] + style.padding[2]), -(style.padding[1] + style.padding[3])});
        area->SetAnchoredPosition(
            {(style.padding[0] - style.padding[2]) * 0.5f, (style.padding[1] - style.padding[3]) * 0.5f});
        area->gameObject()->AddComponent<RectMask>();
        Text* text = UiFactory::CreateText("Text", *area, "", 36);
        text->rectTransform()->Stretch();
        text->SetAlignment(TextAnchor::MiddleLeft);
        text->SetWrap(false);
        WidgetParts::StyleText(*text, style);
        Text* placeholder = UiFactory::CreateText("Placeholder", *area, "", 36);
        placeholder->rectTransform()->Stretch();
        placeholder->SetAlignment(TextAnchor::MiddleLeft);
        placeholder->SetWrap(false);
        WidgetParts::StyleText(*placeholder, style);
        // The hint uses the text colour at 45 percent alpha. This comes after StyleText so that
        // the fainter colour is the one that stays.
        placeholder->SetColor(style.textColor.value_or(Color::white()).WithAlpha(0.45f));
        if (reader.Has("FontSize")) {
            float size = 0;
            reader.Required("FontSize", size);
            text->SetFontSize(size);
            // The hint and the text must change size together, or the field would jump when typing
            // replaces one with the other.
            placeholder->SetFontSize(size);
        }
        UiImage* caret = UiFactory::CreateImage("Caret", *area, style.outline.value_or(Color::white()));
        caret->SetRaycastTarget(false);
        caret->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
        caret->rectTransform()->SetPivot({0, 0.5f});
        // Computed from the final font size, so it has to stay below the "FontSize" block. At 36
        // the caret is 41.4 high.
        caret->rectTransform()->SetSizeDelta({4, text->fontSize() * 1.15f});
        std::string initial, hint;
        reader.Optional("Placeholder", hint);
        placeholder->SetText(hint);
        int limit = 0;
        reader.Optional("CharacterLimit", limit);
        if (limit < 0) reader.Fail("CharacterLimit", "must be 0 (no limit) or more");
        // The limit and the parts are set before the initial text, so the field already has both
        // when that text arrives.
        field->SetCharacterLimit(limit);
        field->SetParts(text, placeholder, caret);
        reader.Optional("Text", initial);
        field->SetTextWithoutNotify(initial);
        readInteractable(*field);
        part("Text", text->gameObject());
        part("Placeholder", placeholder->gameObject());
        WidgetParts::AddFocusRing(*field, rect, style);
        return;
    }
    if (type == "ScrollList") {
        auto* background = go.AddComponent<UiImage>();
        // A scrolling list is not given a Selectable here, so the look is applied by hand instead
        // of through ApplySelectableLook. A "Color" key then replaces the style's colour.
        background->SetSprite(Sprite(style.sprite, reader.Source()));
        if (style.color) background->SetColor(*style.color);
        if (reader.Has("Color"))
            background->SetColor(LayoutValues::ReadColor(reader, "Color", m_Sheet.palette()));
        ScrollList* list = WidgetParts::AddScrollParts(rect);
        RectTransform* content = list->content();
        // The list depends on AddScrollParts putting a LayoutGroup on the content. "Spacing" is a
        // single number here and sets only the vertical gap between rows.
        auto* column = content->GetComponent<LayoutGroup>();
        reader.Optional("Spacing", column->spacing.y);
        if (reader.Has("Padding")) LayoutValues::ReadEdges(reader, "Padding", column->padding);
        part("Content", content->gameObject());
        return;
    }
    // Reached only by a type that passed the check in BuildWidget but has no branch in either
    // build method.
    reader.Fail("Type", "'" + type + "' cannot be built");
}
