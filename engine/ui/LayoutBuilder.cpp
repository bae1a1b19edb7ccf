/*
 * Builds a widget tree from JSON in one recursive pass, then settles focus once the tree exists.
 * Build wraps the root object in a FieldReader and calls BuildWidget, which registers the name,
 * makes the rect, places it, picks a style, adds the parts for its type and then does the same for
 * each child. The steps share m_Widgets, the list of names made so far, and m_Scopes, the focus
 * requests that wait for the end. Build looks names up in m_Widgets, so TakeWidgets, which moves
 * the list out, belongs after it.
 */
#include "engine/ui/LayoutBuilder.h"

#include "engine/core/Log.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/LayoutValues.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiStyleSheet.h"

#include <algorithm>

namespace {
using LayoutValues::ReadEnum;
using LayoutValues::ReadVector2;

// Anchors and pivot are fractions of a rect, with (0, 0) at the bottom left and (1, 1) at the top
// right. Where min and max are equal on an axis the size there is fixed, and where they differ the
// widget stretches with its parent.
struct AnchorPreset {
    Vector2 min, max, pivot;
};
// Each pivot sits on the same edge or corner as its anchors, so "Position" is measured from there.
// ReadPlacement takes its default by index from this table, so "Center" has to stay the fifth row.
constexpr std::pair<std::string_view, AnchorPreset> AnchorPresets[] = {
    {"TopLeft", {{0, 1}, {0, 1}, {0, 1}}},
    {"Top", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}}},
    {"TopRight", {{1, 1}, {1, 1}, {1, 1}}},
    {"Left", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}},
    {"Center", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}},
    {"Right", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}}},
    {"BottomLeft", {{0, 0}, {0, 0}, {0, 0}}},
    {"Bottom", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}}},
    {"BottomRight", {{1, 0}, {1, 0}, {1, 0}}},
    {"Stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}}},
    {"StretchTop", {{0, 1}, {1, 1}, {0.5f, 1}}},
    {"StretchMiddle", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}}},
    {"StretchBottom", {{0, 0}, {1, 0}, {0.5f, 0}}},
    {"StretchLeft", {{0, 0}, {0, 1}, {0, 0.5f}}},
    {"StretchCenter", {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}}},
    {"StretchRight", {{1, 0}, {1, 1}, {1, 0.5f}}},
};

// In this table and the ones below, the strings are the exact spellings a layout file may use;
// ReadEnum gets the whole table and returns the paired value.
constexpr std::pair<std::string_view, NavigationMode> NavigationNames[] = {
    {"None", NavigationMode::None},
    {"Horizontal", NavigationMode::Horizontal},
    {"Vertical", NavigationMode::Vertical},
    {"Automatic", NavigationMode::Automatic}};

constexpr std::pair<std::string_view, LayoutKind> LayoutKindNames[] = {
    {"Row", LayoutKind::Row}, {"Column", LayoutKind::Column}, {"Grid", LayoutKind::Grid}};
// Serves both "Align" and "Justify" of a container, so a name added here becomes valid for both
// keys.
constexpr std::pair<std::string_view, LayoutAlign> AlignNames[] = {{"Start", LayoutAlign::Start},
                                                                   {"Center", LayoutAlign::Center},
                                                                   {"End", LayoutAlign::End},
                                                                   {"Stretch", LayoutAlign::Stretch}};
constexpr std::pair<std::string_view, Ease> EaseNames[] = {
    {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},   {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"OutBack", Ease::OutBack}};

// BuildWidget checks "Type" against this list before it makes anything. A new type needs an entry
// here and a branch in BuildOfType or BuildControl, or else it ends in the failure at the end of
// BuildControl.
constexpr std::string_view WidgetTypes[] = {"Rect",   "Panel",  "Image",    "Text",       "Button",
                                            "Toggle", "Slider", "Dropdown", "InputField", "ScrollList"};

// The look of a type when the style sheet has nothing for it: plain, but not a debug box.
const UiStyle& BuiltInStyle(std::string_view type) {
    // The styles are function statics, made once and kept until the program ends, so the returned
    // reference stays valid however long a caller holds it.
    static const UiStyle plain;
    static const UiStyle panel = [] {
        UiStyle s;
        s.sprite = "Box";
        s.color = Color{0.1f, 0.12f, 0.18f, 0.94f};
        return s;
    }();
    static const UiStyle control = [] {
        UiStyle s;
        s.sprite = "Box";
        s.color = Color{0.22f, 0.26f, 0.36f, 1};
        s.textColor = Color::white();
        s.font = "Bold";
        s.outline = Color::white();
        return s;
    }();
    // Only panels and the box-like controls get a drawn look. Rect, Image, Text and ScrollList
    // fall through to the plain default style.
    if (type == "Panel") return panel;
    if (type == "Button" || type == "Toggle" || type == "Slider" || type == "Dropdown" ||
        type == "InputField")
        return control;
    return plain;
}

// Reads the name leniently, so that an error message can say which widget it is about before the
// strict reading starts. A widget that is not an object, or whose name is absent or not a string,
// gives an empty string and the caller words the message differently.
std::string NameOf(const nlohmann::json& widget) {
    if (widget.is_object())
        if (auto it = widget.find("Name"); it != widget.end() && it->is_string())
            return it->get<std::string>();
    return {};
}
} // namespace

// Both arguments are kept as references, so the document and the style sheet must outlive the
// builder.
LayoutBuilder::LayoutBuilder(const LayoutDocument& document, const UiStyleSheet& sheet)
    : m_Document(document), m_Sheet(sheet) {}

// The root goes in with inContainer false, whatever its parent carries, so "LayoutSize" and
// "Flexible" are rejected on a root widget.
RectTransform* LayoutBuilder::Build(const nlohmann::json& widget, RectTransform& parent) {
    const std::string name = NameOf(widget);
    const AssetSource source{m_Document.file, name.empty() ? "root widget" : "widget '" + name + "'"};
    FieldReader reader(widget, source);
    std::string readName, type;
    reader.Required("Name", readName);
    reader.Required("Type", type);
    RectTransform* rect = BuildWidget(reader, readName, type, parent, false);
    // Every build's root is a focus scope: the arrows stay inside a dialog.
    if (!rect->GetComponent<FocusScope>()) rect->gameObject()->AddComponent<FocusScope>();
    // Focus names are resolved only now because "FirstFocus" may name a widget that comes later in
    // the file than the scope itself.
    for (const Pending& pending : m_Scopes) {
        auto it = std::find_if(m_Widgets.begin(), m_Widgets.end(),
                               [&](const UiLayout::Entry& e) { return e.name == pending.first; });
        // A null here covers two cases, a name that was never registered and a widget that exists
        // but is not a control. Both get the same message.
        Selectable* first = it == m_Widgets.end() ? nullptr : it->object->GetComponent<Selectable>();
        if (!first)
            throw LayoutError(pending.source.File + ": " + pending.source.Owner + ": field 'FirstFocus': '" +
                              pending.first + "' is not a button or other control of this layout");
        // The scope is held through a Ref, so it is asked for again here and skipped if it no
        // longer gives an object. The name has been checked by then either way.
        if (GameObject* scope = pending.scope.Get()) scope->GetComponent<FocusScope>()->SetFirstFocus(first);
    }
    // Without this, a second Build on the same builder would resolve the old requests again.
    m_Scopes.clear();
    return rect;
}

// Compares against every entry so far, including parts such as "Play.Label", so a widget cannot
// take the name of a part already listed. The reader is passed only to report the failure at the
// right place.
void LayoutBuilder::Register(const std::string& name, const std::string& type, GameObject* object,
                             const FieldReader& at) {
    if (name.empty()) at.Fail("Name", "must not be empty");
    for (const UiLayout::Entry& e : m_Widgets)
        if (e.name == name) at.Fail("Name", "'" + name + "' is used by another widget of this layout");
    m_Widgets.push_back({name, type, object});
}

// Tries the named style, then the sheet's style for the type, then the built-in look. An unknown
// "Style" only logs a warning and falls through, so a missing style does not stop the layout from
// loading.
const UiStyle& LayoutBuilder::StyleOf(FieldReader& reader, const std::string& type) {
    if (reader.Has("Style")) {
        std::string styleName;
        reader.Required("Style", styleName);
        if (const UiStyle* style = m_Sheet.Find(styleName)) return *style;
        Log::Warning(reader.Source().File + ": " + reader.Source().Owner + ": no style '" + styleName +
                     "' in the style sheet, the plain look is used");
    }
    if (const UiStyle* style = m_Sheet.Find(type)) return *style;
    return BuiltInStyle(type);
}

// Returns null both for an empty name, which is silent because no sprite was asked for, and for a
// name that is not found, which is logged. Callers pass the result on without checking it.
const UiSprite* LayoutBuilder::Sprite(const std::string& spriteName, const AssetSource& at) const {
    if (spriteName.empty()) return nullptr;
    const UiSprite* sprite = UiSprites::Find(spriteName, m_Document.folder);
    if (!sprite)
        Log::Warning(at.File + ": " + at.Owner + ": no sprite '" + spriteName +
                     "' (neither drawn nor a picture file), plain colour is used");
    return sprite;
}

// Calls itself for each child, so entries land in m_Widgets parent first. inContainer tells
// whether the parent object carries a LayoutGroup. The order of the steps matters, since later
// ones look for components that earlier ones add.
RectTransform* LayoutBuilder::BuildWidget(FieldReader& reader, const std::string& name,
                                          const std::string& type, RectTransform& parent, bool inContainer) {
    if (std::find(std::begin(WidgetTypes), std::end(WidgetTypes), type) == std::end(WidgetTypes))
        reader.FailNotOneOf(reader.Path("Type"), type, WidgetTypes);
    Register(name, type, nullptr,
             reader); // checked before anything is made, so a clash leaves nothing behind
    RectTransform* rect = UiFactory::CreateRect(name, parent);
    GameObject& go = *rect->gameObject();
    // Register stored a null object because the rect did not exist yet. back() is still that entry
    // only as long as nothing is pushed in between; the parts and children that follow push more.
    m_Widgets.back().object = &go;
    ReadPlacement(reader, *rect, inContainer);
    // The reference points into the style sheet or the built-in styles, not to a copy.
    const UiStyle& style = StyleOf(reader, type);
    BuildOfType(reader, name, type, *rect, style);

    // Has to follow BuildOfType, which adds the control this looks for.
    if (reader.Has("Navigation"))
        if (auto* selectable = go.GetComponent<Selectable>()) {
            // Works on a copy of the current navigation, so its other settings survive and only
            // the mode changes.
            Navigation navigation = selectable->navigation();
            navigation.mode = ReadEnum(reader, "Navigation", NavigationNames);
            selectable->SetNavigation(navigation);
        }
    if (reader.Has("Navigation") && !go.GetComponent<Selectable>())
        reader.Fail("Navigation", "only controls take focus");
    // The LayoutGroup must be in place before the children are built, because its presence decides
    // whether they may carry "LayoutSize" and "Flexible".
    if (reader.Has("Layout")) ReadContainer(reader.Object("Layout"), go);
    if (reader.Has("FirstFocus")) {
        std::string first;
        reader.Required("FirstFocus", first);
        // Build adds a scope to the root only if it finds none, so a root with "FirstFocus" ends
        // up with just this one. The source is stored as well, so a later error can still name
        // this widget after its reader is gone.
        go.AddComponent<FocusScope>();
        m_Scopes.push_back({&go, first, reader.Source()});
    }
    if (reader.Has("Children")) {
        const nlohmann::json& children = reader.Take("Children");
        if (!children.is_array()) reader.Fail("Children", "expected a list of widgets");
        // For a scrolling list this is the content rect, which BuildOfType has made by now. The
        // container test looks at that rect and not at the widget, so children of a list count as
        // laid out when the content has a LayoutGroup, even without a "Layout" key.
        RectTransform& into = ChildrenParent(*rect);
        const bool container = into.GetComponent<LayoutGroup>() != nullptr;
        for (const nlohmann::json& child : children) {
            const std::string childName = NameOf(child);
            const AssetSource source{m_Document.file, childName.empty() ? "a child of widget '" + name + "'"
                                                                        : "widget '" + childName + "'"};
            FieldReader childReader(child, source);
            std::string readName, childType;
            childReader.Required("Name", readName);
            childReader.Required("Type", childType);
            BuildWidget(childReader, readName, childType, into, container);
        }
    }
    // The animator last: its initial pose applies to the finished subtree.
    if (reader.Has("Animator")) ReadAnimator(reader.Object("Animator"), go);
    // Switched off only at the end, so parts, children and animator are all set up while the
    // object is still active.
    bool active = true;
    reader.Optional("Active", active);
    if (!active) go.SetActive(false);
    reader.Finish();
    return rect;
}

// Starts from a preset and lets single keys replace parts of it: "Anchor": "Top" with a "Pivot"
// keeps the top anchors and changes only the pivot. With neither "Anchor" nor the single keys the
// widget is centred.
void LayoutBuilder::ReadPlacement(FieldReader& reader, RectTransform& rect, bool inContainer) {
    AnchorPreset preset = AnchorPresets[4].second; // Center
    if (reader.Has("Anchor")) preset = ReadEnum(reader, "Anchor", AnchorPresets);
    if (reader.Has("AnchorMin")) preset.min = ReadVector2(reader, "AnchorMin");
    if (reader.Has("AnchorMax")) preset.max = ReadVector2(reader, "AnchorMax");
    if (reader.Has("Pivot")) preset.pivot = ReadVector2(reader, "Pivot");
    rect.SetAnchors(preset.min, preset.max);
    rect.SetPivot(preset.pivot);
    if (reader.Has("Position")) rect.SetAnchoredPosition(ReadVector2(reader, "Position"));
    // Left out, a stretched axis follows its parent exactly; a fixed one is 100 units.
    Vector2 size{preset.min.x != preset.max.x ? 0.0f : 100.0f, preset.min.y != preset.max.y ? 0.0f : 100.0f};
    if (reader.Has("Size")) size = ReadVector2(reader, "Size");
    rect.SetSizeDelta(size);
    const bool wantsElement = reader.Has("LayoutSize") || reader.Has("Flexible");
    // Reports whichever key is present, and "LayoutSize" if both are.
    if (wantsElement && !inContainer)
        reader.Fail(reader.Has("LayoutSize") ? "LayoutSize" : "Flexible",
                    "only children of a widget with a \"Layout\" take this");
    if (inContainer) {
        auto* element = rect.gameObject()->AddComponent<LayoutElement>();
        // Without "LayoutSize" the container gets the size just set on the rect, so a child with a
        // plain "Size" needs no second key.
        element->size = reader.Has("LayoutSize") ? ReadVector2(reader, "LayoutSize") : rect.sizeDelta();
        reader.Optional("Flexible", element->flexible);
    }
}

// Takes its reader by value because it reads the nested "Layout" object, which it finishes itself,
// apart from the widget's own reader.
void LayoutBuilder::ReadContainer(FieldReader reader, GameObject& go) {
    auto* group = go.AddComponent<LayoutGroup>();
    group->kind = ReadEnum(reader, "Type", LayoutKindNames);
    if (reader.Has("Spacing")) {
        const nlohmann::json& spacing = reader.Take("Spacing");
        // One number sets both directions, so 8 gives (8, 8), while [4, 12] gives 4 across and 12
        // down. An array of another length is rejected.
        if (spacing.is_number()) {
            float both = 0;
            reader.Read(spacing, reader.Path("Spacing"), both);
            group->spacing = {both, both};
        } else if (spacing.is_array() && spacing.size() == 2) {
            reader.Read(spacing[0], reader.Path("Spacing"), group->spacing.x);
            reader.Read(spacing[1], reader.Path("Spacing"), group->spacing.y);
        } else {
            reader.Fail("Spacing", "expected a number or [x, y]");
        }
    }
    if (reader.Has("Padding")) LayoutValues::ReadEdges(reader, "Padding", group->padding);
    if (reader.Has("Align")) group->align = ReadEnum(reader, "Align", AlignNames);
    if (reader.Has("Justify")) group->justify = ReadEnum(reader, "Justify", AlignNames);
    if (reader.Has("CellSize")) group->cellSize = ReadVector2(reader, "CellSize");
    if (reader.Has("Columns")) {
        reader.Required("Columns", group->columns);
        if (group->columns < 1) reader.Fail("Columns", "must be 1 or more");
    }
    reader.Optional("Fit", group->fit);
    // "CellSize" and "Columns" have been read by now, but they are turned down for a row or
    // column.
    if (group->kind != LayoutKind::Grid && (reader.Has("CellSize") || reader.Has("Columns")))
        reader.Fail(reader.Has("CellSize") ? "CellSize" : "Columns", "only a \"Grid\" takes this");
    reader.Finish();
}

// Loads states first, then bools, then transitions and the initial state, because the later two
// check their state names with HasState against what has been added so far.
void LayoutBuilder::ReadAnimator(FieldReader reader, GameObject& go) {
    auto* animator = go.AddComponent<UiAnimator>();
    FieldReader states = reader.Object("States");
    // The same object is used in two ways: the item loop supplies the state names, and the states
    // reader opens each one with checked access.
    for (const auto& [stateName, value] : reader.Take("States").items()) {
        FieldReader pose = states.Object(stateName);
        // Starts from the defaults of UiPose, so a state lists only what differs from them. Alpha
        // is checked after reading, and 0 and 1 themselves are allowed.
        UiPose p;
        if (pose.Has("Offset")) p.offset = ReadVector2(pose, "Offset");
        pose.Optional("Scale", p.scale);
        pose.Optional("Alpha", p.alpha);
        pose.Optional("Interactable", p.interactable);
        if (p.alpha < 0 || p.alpha > 1) pose.Fail("Alpha", "must be between 0 and 1");
        pose.Finish();
        animator->AddState(stateName, p);
    }
    states.Finish();
    if (reader.Has("Bools")) {
        FieldReader bools = reader.Object("Bools");
        for (const auto& [boolName, value] : reader.Take("Bools").items()) {
            bool initial = false;
            bools.Required(boolName, initial);
            animator->SetBool(boolName, initial);
        }
        bools.Finish();
    }
    if (reader.Has("Transitions"))
        for (FieldReader t : reader.Objects("Transitions")) {
            std::string from, to, trigger, boolName;
            t.Optional("From", from);
            t.Required("To", to);
            float duration = 0.25f;
            t.Optional("Duration", duration);
            Ease ease = Ease::OutCubic;
            if (t.Has("Ease")) ease = ReadEnum(t, "Ease", EaseNames);
            if (!animator->HasState(to)) t.Fail("To", "no state '" + to + "' in \"States\"");
            // A transition without "From" keeps an empty string, skips this check and is handed to
            // the animator that way.
            if (!from.empty() && !animator->HasState(from))
                t.Fail("From", "no state '" + from + "' in \"States\"");
            // The two answers are equal when both keys are present or both are missing, so this
            // demands exactly one of them.
            if (t.Has("Trigger") == t.Has("Bool"))
                t.FailAsset("a transition needs a \"Trigger\" or a \"Bool\"");
            if (t.Has("Trigger")) {
                t.Required("Trigger", trigger);
                animator->AddTriggerTransition(from, to, trigger, duration, ease);
            } else {
                t.Required("Bool", boolName);
                // "Value" is required for a bool transition; the starting true is overwritten and
                // is not a default for the file.
                bool value = true;
                t.Required("Value", value);
                animator->AddBoolTransition(from, to, boolName, value, duration, ease);
            }
            t.Finish();
        }
    std::string initial;
    reader.Required("Initial", initial);
    if (!animator->HasState(initial)) reader.Fail("Initial", "no state '" + initial + "' in \"States\"");
    animator->SetInitialState(initial);
    reader.Finish();
}
