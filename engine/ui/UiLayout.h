#pragma once
// A screen built from a layout file: the widget tree of the file under a parent rect, and typed lookup
// of its widgets by name. The window that owns the screen finds what it wires while it is created, so
// a file that lacks a widget, or has one of another type, fails at load with one line naming the file
// and the widget (a LayoutError). The objects belong to the scene; this is a light handle to them.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/storage/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutError.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiImage.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class AssetFile;
struct LayoutDocument;

// The name a lookup error gives a widget class.
template <class T> constexpr std::string_view UiTypeName() {
    if constexpr (std::is_same_v<T, Button>)
        return "Button";
    else if constexpr (std::is_same_v<T, Toggle>)
        return "Toggle";
    else if constexpr (std::is_same_v<T, Slider>)
        return "Slider";
    else if constexpr (std::is_same_v<T, Text>)
        return "Text";
    else if constexpr (std::is_same_v<T, UiImage>)
        return "Image";
    else if constexpr (std::is_same_v<T, RectTransform>)
        return "Rect";
    else if constexpr (std::is_same_v<T, UiAnimator>)
        return "Animator";
    else if constexpr (std::is_same_v<T, LayoutGroup>)
        return "Layout";
    else
        return T::WidgetTypeName;
}

class UiLayout {
public:
    UiLayout() = default;

    // Builds the file's tree under `parent`. Throws LayoutError on a broken or unreadable file.
    static UiLayout Load(const std::string& path, RectTransform& parent);
    // The same from text; `file` names it in messages and is where relative picture paths start.
    static UiLayout Parse(const std::string& text, const std::string& file, RectTransform& parent);

    // The widget `name` as a T; throws LayoutError naming the file and the widget when the file has no
    // such widget or it is not a T.
    template <class T> T* Get(std::string_view name) const {
        GameObject* go = Object(name, UiTypeName<T>(), true);
        return Typed<T>(go, name);
    }
    // The same, but null when the file has no widget of that name (a wrongly typed one still throws).
    template <class T> T* Find(std::string_view name) const {
        GameObject* go = Object(name, UiTypeName<T>(), false);
        return go ? Typed<T>(go, name) : nullptr;
    }
    bool Has(std::string_view name) const;

    RectTransform* root() const { return m_Root.Get(); }
    // The root's animator, or null when the file gives it none.
    UiAnimator* animator() const;
    // The file it came from.
    const std::string& path() const;

    // A piece of the file's "Templates" built under `parent` (rows of a list): its names are its own.
    UiLayout Instantiate(std::string_view templateName, RectTransform& parent) const;

    // Set-up, used by the reader.
    struct Entry {
        std::string name;
        std::string type; // as the file wrote it
        Ref<GameObject> object;
    };
    UiLayout(std::shared_ptr<const LayoutDocument> document, std::vector<Entry> widgets, RectTransform* root);

private:
    static UiLayout Build(AssetFile file, RectTransform& parent);
    GameObject* Object(std::string_view name, std::string_view wanted, bool required) const;
    [[noreturn]] void WrongType(std::string_view name, std::string_view wanted) const;
    template <class T> T* Typed(GameObject* go, std::string_view name) const {
        T* found = nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            found = go;
        else
            found = go->GetComponent<T>();
        if (!found) WrongType(name, UiTypeName<T>());
        return found;
    }

    std::shared_ptr<const LayoutDocument> m_Document;
    std::vector<Entry> m_Widgets;
    Ref<RectTransform> m_Root;
};
