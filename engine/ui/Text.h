#pragma once
// A text widget: UTF-8 text in a font and size, aligned inside its rect and wrapped to its width.
// The layout is cached and redone only when the text, the font, the size or the width changes.
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>
#include <string_view>

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return m_Text; }
    void SetText(std::string_view text);
    Font& font() const { return *m_Font; }
    void SetFont(Font& font);
    float fontSize() const { return m_FontSize; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment) { m_Alignment = alignment; }
    // Wraps at the rect's width when true; one line per '\n' otherwise.
    bool wrap() const { return m_Wrap; }
    void SetWrap(bool wrap);
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing);

    // Width of the text on one line (per '\n'), units.
    float preferredWidth() const;
    // Height of the text as laid out in the current rect, units.
    float preferredHeight();
    // The layout for the current rect (lines, pen positions).
    const TextLayout& layout();

    void Populate(UiMeshWriter& writer) override;

private:
    void Invalidate() { m_LayoutValid = false; }

    std::string m_Text;                             // UTF-8
    Font* m_Font;                                   // not owned; the regular face by default
    float m_FontSize = 32;                          // em height, units of the parent
    TextAnchor m_Alignment = TextAnchor::UpperLeft; // placement inside the rect
    bool m_Wrap = true;                             // break lines at the rect's width
    float m_LineSpacing = 1;                        // multiplies the font's line height
    TextLayout m_Layout;                            // cache
    bool m_LayoutValid = false;
    float m_LayoutWidth = -1; // rect width the cache was made for, units
};
