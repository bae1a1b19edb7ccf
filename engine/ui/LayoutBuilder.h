#pragma once
// Turns the widget objects of a layout file into widgets: rect transform, style, type-specific parts,
// containers, animator and children, checking every key on the way.
#include "engine/storage/FieldReader.h"
#include "engine/ui/LayoutError.h"
#include "engine/ui/UiLayout.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class UiStyleSheet;
struct UiStyle;
class Selectable;

struct LayoutDocument {
    std::string file;    // for messages
    std::string folder;  // where relative picture paths start
    nlohmann::json json; // the whole file (templates are built from it later)
};

class LayoutBuilder {
public:
    LayoutBuilder(const LayoutDocument& document, const UiStyleSheet& sheet);

    // Builds `widget` (one widget object) and everything below it under `parent`; returns its rect.
    RectTransform* Build(const nlohmann::json& widget, RectTransform& parent);
    // The widgets built so far, by name; names must be unique within one build.
    std::vector<UiLayout::Entry> TakeWidgets() { return std::move(m_Widgets); }

private:
    struct Pending {
        Ref<GameObject> scope;
        std::string first; // the widget name the scope focuses first
        AssetSource source;
    };

    RectTransform* BuildWidget(FieldReader& reader, const std::string& name, const std::string& type,
                               RectTransform& parent, bool inContainer);
    void ReadPlacement(FieldReader& reader, RectTransform& rect, bool inContainer);
    void BuildOfType(FieldReader& reader, const std::string& name, const std::string& type,
                     RectTransform& rect, const UiStyle& style);
    // The widgets whose parts make up more of them (drop-down, text input, scrolling list).
    void BuildControl(FieldReader& reader, const std::string& name, const std::string& type,
                      RectTransform& rect, const UiStyle& style);
    // Where a widget's children go (a scrolling list's content, else the widget itself).
    static RectTransform& ChildrenParent(RectTransform& rect);
    void ReadContainer(FieldReader reader, GameObject& go);
    void ReadAnimator(FieldReader reader, GameObject& go);
    void Register(const std::string& name, const std::string& type, GameObject* object,
                  const FieldReader& at);
    // The widget's own style: its "Style" key, else the type's default style, else none.
    const UiStyle& StyleOf(FieldReader& reader, const std::string& type);
    const UiSprite* Sprite(const std::string& spriteName, const AssetSource& at) const;
    void ApplySelectableLook(Selectable& selectable, UiImage& background, const UiStyle& style,
                             const AssetSource& at);
    void ApplyText(FieldReader& reader, Text& text, const UiStyle& style, bool ownKeys);

    const LayoutDocument& m_Document;
    const UiStyleSheet& m_Sheet;
    std::vector<UiLayout::Entry> m_Widgets;
    std::vector<Pending> m_Scopes;
};
