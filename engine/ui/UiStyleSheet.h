#pragma once
// The game's one look, as data: a palette of named colours, the fonts, and styles (sprite, colours,
// font, size, state tints, focus ring) that widgets of layout files start from. One sheet is current;
// layouts read it while they load. Without one, widgets come out in a plain built-in look.
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutValues.h"
#include "engine/ui/Text.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class AssetFile;

struct UiStyle {
    std::string sprite;             // sprite name; empty: plain
    std::optional<Color> color;     // the widget's colour (a button's background)
    std::string font;               // "Regular" or "Bold"; empty: the widget's default
    float fontSize = 0;             // units; 0: the widget's default
    std::optional<Color> textColor; // captions and labels
    std::optional<TextAnchor> align;
    std::optional<ColorBlock> states; // selectable state tints
    std::optional<Color> outline;     // focus ring colour
    float padding[4]{};               // caption inset inside a control, left, bottom, right, top
};

class UiStyleSheet {
public:
    UiStyleSheet() = default;
    // Throws LayoutError (one line naming the file and the style) on a broken file.
    static std::unique_ptr<UiStyleSheet> Load(const std::string& path);
    static std::unique_ptr<UiStyleSheet> Parse(const std::string& text, const std::string& file);

    // The sheet layouts read; an empty one until the game sets its own.
    static const UiStyleSheet& Current();
    static void SetCurrent(std::shared_ptr<const UiStyleSheet> sheet);

    const ColorPalette& palette() const { return m_Palette; }
    const std::map<std::string, UiStyle, std::less<>>& styles() const { return m_Styles; }
    // A named style, or null.
    const UiStyle* Find(std::string_view name) const;
    // A face by its name ("Regular", "Bold"); an unknown name or a face that does not load gives the
    // regular face, with a warning once per name.
    Font& FontNamed(std::string_view name) const;

private:
    static std::unique_ptr<UiStyleSheet> Read(AssetFile& file);

    ColorPalette m_Palette;
    std::map<std::string, UiStyle, std::less<>> m_Styles;
    std::map<std::string, std::string, std::less<>> m_FontFiles; // face name to file
    mutable std::map<std::string, std::unique_ptr<Font>, std::less<>>
        m_Fonts; // loaded on first use; null: failed
};
