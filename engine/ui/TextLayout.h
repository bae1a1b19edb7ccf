#pragma once
// Lines and pen positions of a text at one font size, wrapped at word boundaries to a width (a word
// longer than the width breaks between letters; '\n' always breaks). Reuses its buffers, so laying out
// again allocates nothing once they are big enough.
#include <string_view>
#include <vector>

class Font;

class TextLayout {
public:
    struct Glyph {
        char32_t codepoint;
        float x;       // pen position from the line's start, units
        float advance; // units
    };
    struct Line {
        int first = 0;   // index of its first glyph
        int count = 0;   // glyphs on it (trailing spaces included)
        float width = 0; // without trailing spaces, units
    };

    // `wrapWidth` of 0 or less: no wrapping. `lineSpacing` multiplies the font's line height.
    void Build(const Font& font, std::string_view utf8, float size, float wrapWidth,
               float lineSpacing = 1.0f);

    const std::vector<Glyph>& glyphs() const { return m_Glyphs; }
    const std::vector<Line>& lines() const { return m_Lines; }
    // Widest line, units.
    float width() const;
    // All lines, baseline to baseline plus the first line's ascent and the last one's descent, units.
    float height() const { return m_Height; }
    float lineHeight() const { return m_LineHeight; }

    // Width of the widest line with no wrapping, without building anything.
    static float MeasureWidth(const Font& font, std::string_view utf8, float size);

private:
    void EndLine(int end);

    std::vector<Glyph> m_Glyphs;
    std::vector<Line> m_Lines;
    float m_Height = 0;
    float m_LineHeight = 0; // baseline to baseline, units
};

// The next code point of `utf8` from `offset` (advanced past it); U+FFFD for a malformed sequence.
char32_t NextCodepoint(std::string_view utf8, std::size_t& offset);
