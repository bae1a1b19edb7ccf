/*
 * Turns layout text into live widgets and finds them again by name. Load and Parse both end in
 * Build, which checks the top-level fields, builds the root, then test-builds the templates, and
 * on an exception cleans up under the parent before rethrowing. The resulting handle shares the
 * parsed document, so Instantiate can build a template at any later time. Lookups scan the list of
 * named entries and report problems as LayoutError.
 */
#include "engine/ui/UiLayout.h"

#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyleSheet.h"

#include "engine/storage/AssetFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace {
// Builds every template once under a hidden holder and throws the holder away: a broken template fails
// when its screen loads, not when the first row is added.
void CheckTemplates(const LayoutDocument& document, RectTransform& parent) {
    auto found = document.json.find("Templates");
    if (found == document.json.end()) return;
    RectTransform* holder = UiFactory::CreateRect("TemplateCheck", parent);
    holder->gameObject()->SetActive(false);
    try {
        for (const auto& [name, widget] : found->items()) {
            // A new builder per template, as in Instantiate, so each one is checked on its own.
            LayoutBuilder builder(document, UiStyleSheet::Current());
            builder.Build(widget, *holder);
        }
    } catch (...) {
        // The holder goes on failure too; rethrowing lets Build deal with the root that was
        // already built.
        DestroyImmediate(holder->gameObject());
        throw;
    }
    DestroyImmediate(holder->gameObject());
}
} // namespace

UiLayout::UiLayout(std::shared_ptr<const LayoutDocument> document, std::vector<Entry> widgets,
                   RectTransform* root)
    : m_Document(std::move(document)), m_Widgets(std::move(widgets)), m_Root(root) {}

UiLayout UiLayout::Load(const std::string& path, RectTransform& parent) {
    return Build(AssetFile(path, "layout"), parent);
}

UiLayout UiLayout::Parse(const std::string& text, const std::string& file, RectTransform& parent) {
    return Build(AssetFile(text, AssetSource{file, "layout"}), parent);
}

UiLayout UiLayout::Build(AssetFile asset, RectTransform& parent) {
    auto document = std::make_shared<LayoutDocument>();
    document->file = asset.Source().File;
    document->folder = std::filesystem::path(document->file).parent_path().string();
    document->json = asset.Document();
    const AssetSource top{document->file, "layout"};
    FieldReader reader(document->json, top);
    const nlohmann::json& rootWidget = reader.Take("Root");
    if (!rootWidget.is_object()) reader.Fail("Root", "expected an object (the root widget)");
    if (reader.Has("Templates") && !reader.Take("Templates").is_object())
        reader.Fail("Templates", "expected an object of named widgets");
    reader.Finish();

    LayoutBuilder builder(*document, UiStyleSheet::Current());
    RectTransform* root = nullptr;
    try {
        root = builder.Build(rootWidget, parent);
        // Runs after the root is built but inside the try, so a bad template fails the whole load,
        // not just itself.
        CheckTemplates(*document, parent);
    } catch (...) {
        // Nothing half-built stays on screen.
        for (const Entry& e : builder.TakeWidgets())
            if (GameObject* go = e.object.Get(); go && go->transform()->parent() == parent.transform())
                DestroyImmediate(go);
        throw;
    }
    return UiLayout(std::move(document), builder.TakeWidgets(), root);
}

UiLayout UiLayout::Instantiate(std::string_view templateName, RectTransform& parent) const {
    const nlohmann::json& json = m_Document->json;
    auto templates = json.find("Templates");
    // Without "Templates", `found` is just a placeholder: the test below stops at its first half,
    // before templates->end() would dereference an end iterator.
    auto found = templates == json.end() ? templates : templates->find(templateName);
    if (templates == json.end() || found == templates->end())
        throw LayoutError(m_Document->file + ": no template '" + std::string(templateName) + "'");
    LayoutBuilder builder(*m_Document, UiStyleSheet::Current());
    RectTransform* root = builder.Build(*found, parent);
    // The piece shares the document, so it can instantiate templates itself, even after this
    // layout is gone.
    return UiLayout(m_Document, builder.TakeWidgets(), root);
}

// Checks names alone: a widget that has since been destroyed still counts.
bool UiLayout::Has(std::string_view name) const {
    for (const Entry& e : m_Widgets)
        if (e.name == name) return true;
    return false;
}

UiAnimator* UiLayout::animator() const {
    RectTransform* r = root();
    return r ? r->GetComponent<UiAnimator>() : nullptr;
}

const std::string& UiLayout::path() const {
    // A default-constructed layout has no document; the static gives the returned reference
    // something lasting to refer to.
    static const std::string none;
    return m_Document ? m_Document->file : none;
}

// The first entry of that name decides. A destroyed widget throws even when `required` is false;
// null means just that the name is absent.
GameObject* UiLayout::Object(std::string_view name, std::string_view wanted, bool required) const {
    for (const Entry& e : m_Widgets)
        if (e.name == name) {
            if (GameObject* go = e.object.Get()) return go;
            throw LayoutError(path() + ": widget '" + std::string(name) + "': destroyed");
        }
    if (!required) return nullptr;
    throw LayoutError(path() + ": widget '" + std::string(name) + "': the window expects a " +
                      std::string(wanted) + " of that name, the layout has none");
}

void UiLayout::WrongType(std::string_view name, std::string_view wanted) const {
    // Typed calls this after Object has found the name, so the type written in the file replaces
    // this default.
    std::string has = "part";
    for (const Entry& e : m_Widgets)
        if (e.name == name) has = e.type;
    throw LayoutError(path() + ": widget '" + std::string(name) + "': the window expects a " +
                      std::string(wanted) + " here, the layout has a " + has);
}
