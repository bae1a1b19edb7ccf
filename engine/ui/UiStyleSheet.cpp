/*
 * Reads a JSON style sheet into fonts, a palette and named styles, and holds the one sheet that
 * layouts use. Load and Parse both wrap their input in an AssetFile and pass it to Read, which
 * takes fonts, then colours, then styles, because each style resolves its colours against the
 * finished palette. Font files are only noted while reading; FontNamed opens them on first request
 * and caches the outcome, failures included.
 */
#include "engine/ui/UiStyleSheet.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

#include "engine/storage/AssetFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace {
// Made on the first call, so it is ready however early it is asked for, and never null: SetCurrent
// puts an empty sheet in place of null.
std::shared_ptr<const UiStyleSheet>& CurrentSheet() {
    static std::shared_ptr<const UiStyleSheet> sheet = std::make_shared<UiStyleSheet>();
    return sheet;
}

ColorBlock ReadStates(FieldReader reader, const ColorPalette& palette) {
    ColorBlock block;
    // A missing key leaves the ColorBlock's own default for that state.
    const auto tint = [&](const char* key, Color& out) {
        if (reader.Has(key)) out = LayoutValues::ReadColor(reader, key, palette, 2);
    };
    tint("Normal", block.normalColor);
    tint("Highlighted", block.highlightedColor);
    tint("Pressed", block.pressedColor);
    tint("Selected", block.selectedColor);
    tint("Disabled", block.disabledColor);
    reader.Optional("FadeDuration", block.fadeDuration, Range::Between(0, 60));
    reader.Finish();
    return block;
}

UiStyle ReadStyle(FieldReader reader, const ColorPalette& palette) {
    UiStyle style;
    reader.Optional("Sprite", style.sprite);
    if (reader.Has("Color")) style.color = LayoutValues::ReadColor(reader, "Color", palette);
    reader.Optional("Font", style.font);
    // A glyph atlas is made per size: far beyond a screen's height it only takes memory.
    reader.Optional("FontSize", style.fontSize, Range::Between(0, 512)); // 0: the widget's default
    if (reader.Has("TextColor")) style.textColor = LayoutValues::ReadColor(reader, "TextColor", palette);
    if (reader.Has("Align"))
        style.align = LayoutValues::ReadEnum(reader, "Align", LayoutValues::TextAnchorNames);
    if (reader.Has("States")) style.states = ReadStates(reader.Object("States"), palette);
    if (reader.Has("Outline")) style.outline = LayoutValues::ReadColor(reader, "Outline", palette);
    if (reader.Has("Padding")) LayoutValues::ReadEdges(reader, "Padding", style.padding);
    reader.Finish();
    return style;
}
} // namespace

const UiStyleSheet& UiStyleSheet::Current() {
    return *CurrentSheet();
}

void UiStyleSheet::SetCurrent(std::shared_ptr<const UiStyleSheet> sheet) {
    // The old sheet is freed here unless someone else shares it, so a reference from Current()
    // must not be kept across this call.
    CurrentSheet() = sheet ? std::move(sheet) : std::make_shared<UiStyleSheet>();
}

std::unique_ptr<UiStyleSheet> UiStyleSheet::Load(const std::string& path) {
    AssetFile file(path, "style sheet");
    return Read(file);
}

// `file` names the source in messages and is the base for relative font paths.
std::unique_ptr<UiStyleSheet> UiStyleSheet::Parse(const std::string& text, const std::string& file) {
    AssetFile asset(text, AssetSource{file, "style sheet"});
    return Read(asset);
}

std::unique_ptr<UiStyleSheet> UiStyleSheet::Read(AssetFile& asset) {
    const std::string& file = asset.Source().File;
    auto sheet = std::make_unique<UiStyleSheet>();
    FieldReader reader = asset.Reader();
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (reader.Has("Fonts")) {
        FieldReader fonts = reader.Object("Fonts");
        for (const auto& [name, value] : reader.Take("Fonts").items()) {
            std::string path;
            fonts.Required(name, path);
            // Relative paths start at the sheet's own folder: in ui/main.json, fonts/a.ttf becomes
            // ui/fonts/a.ttf.
            sheet->m_FontFiles[name] =
                std::filesystem::path(path).is_absolute() ? path : (folder / path).string();
        }
        fonts.Finish();
    }
    if (reader.Has("Colors")) {
        FieldReader colors = reader.Object("Colors");
        // The JSON object is walked in key order and the palette is passed as filled so far, so an
        // entry sees only colours whose names sort before it.
        for (const auto& [name, value] : reader.Take("Colors").items())
            sheet->m_Palette[name] = LayoutValues::ReadColor(colors, name, sheet->m_Palette);
        colors.Finish();
    }
    if (reader.Has("Styles")) {
        const nlohmann::json& styles = reader.Take("Styles");
        // items() would also walk an array, using its indices as names, so anything but an object
        // is refused first.
        if (!styles.is_object()) reader.Fail("Styles", "expected an object");
        for (const auto& [name, value] : styles.items()) {
            const AssetSource owner{file, "style '" + name + "'"};
            sheet->m_Styles[name] = ReadStyle(FieldReader(value, owner), sheet->m_Palette);
        }
    }
    reader.Finish();
    return sheet;
}

const UiStyle* UiStyleSheet::Find(std::string_view name) const {
    auto it = m_Styles.find(name);
    return it == m_Styles.end() ? nullptr : &it->second;
}

Font& UiStyleSheet::FontNamed(std::string_view name) const {
    // The sheet's own entry is tried first, so it can replace even Regular and Bold; a Bold entry
    // that fails to load gives the regular face, not the built-in bold.
    if (auto file = m_FontFiles.find(name); file != m_FontFiles.end()) {
        auto loaded = m_Fonts.find(name);
        if (loaded == m_Fonts.end()) {
            loaded = m_Fonts.emplace(std::string(name), Font::Load(file->second)).first;
            if (!loaded->second)
                Log::Warning("Font '" + std::string(name) + "' (" + file->second +
                             ") did not load: the regular face is used");
        }
        if (loaded->second) return *loaded->second;
    } else if (name == "Bold") {
        return Font::Bold();
    } else if (!name.empty() && name != "Regular" && !m_Fonts.contains(name)) {
        m_Fonts.emplace(std::string(name), nullptr); // warned once
        Log::Warning("No font '" + std::string(name) + "' in the style sheet: the regular face is used");
    }
    return Font::Regular();
}
