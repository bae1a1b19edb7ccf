/*
 * Decodes UTF-8 and places glyphs along a pen, closing a line at each newline or when the next
 * glyph would pass the wrap width. Build fills one glyph array, which the lines divide into
 * consecutive runs through EndLine. MeasureWidth walks the text with the same advances and kerning
 * but stores nothing.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <algorithm>

char32_t NextCodepoint(std::string_view utf8, std::size_t& offset) {
    constexpr char32_t Replacement = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    // Needs offset < utf8.size(). At least one byte is consumed, so a decoding loop moves on even
    // through malformed input.
    const unsigned char lead = byte(offset++);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else
        return Replacement;
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so the next call can decode it as the start of a
        // character.
        if (offset >= utf8.size() || (byte(offset) & 0xC0) != 0x80) return Replacement;
        // Each byte adds six bits: E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
        c = (c << 6) | (byte(offset++) & 0x3F);
    }
    return c;
}

void TextLayout::EndLine(int end) {
    Line line;
    // A line starts where the previous one ended, so the glyph array must have no gaps between
    // lines.
    line.first = m_Lines.empty() ? 0 : m_Lines.back().first + m_Lines.back().count;
    line.count = end - line.first;
    for (int i = end - 1; i >= line.first; --i)
        if (m_Glyphs[static_cast<std::size_t>(i)].codepoint != U' ') {
            line.width =
                m_Glyphs[static_cast<std::size_t>(i)].x + m_Glyphs[static_cast<std::size_t>(i)].advance;
            break;
        }
    m_Lines.push_back(line);
}

void TextLayout::Build(const Font& font, std::string_view utf8, float size, float wrapWidth,
                       float lineSpacing) {
    m_Glyphs.clear();
    m_Lines.clear();
    m_LineHeight = font.LineHeight(size) * lineSpacing;
    const bool wrap = wrapWidth > 0;
    int lineStart = 0;  // first glyph of the line being filled
    int lastSpace = -1; // last space on that line, where it may break
    float pen = 0;
    for (std::size_t offset = 0; offset < utf8.size();) {
        const char32_t c = NextCodepoint(utf8, offset);
        if (c == U'\n') {
            EndLine(static_cast<int>(m_Glyphs.size()));
            lineStart = static_cast<int>(m_Glyphs.size());
            lastSpace = -1;
            pen = 0;
            continue;
        }
        const int count = static_cast<int>(m_Glyphs.size());
        if (count > lineStart) pen += font.Kerning(m_Glyphs.back().codepoint, c, size);
        const float advance = font.Advance(c, size);
        // Spaces never cause a break and may hang past the edge. Requiring a glyph on the line
        // stops a width narrower than one letter from producing empty lines.
        if (wrap && c != U' ' && count > lineStart && pen + advance > wrapWidth) {
            if (lastSpace >= lineStart) {
                // The word in progress moves down; the space it followed goes.
                EndLine(lastSpace);
                // Removing the space gives its index to the next line's first glyph. With advances
                // of 10, no kerning and a width of 40, "ab cd" breaks at d: the space at index 2
                // goes, c shifts from 30 to 0 and the pen from 40 to 10.
                m_Glyphs.erase(m_Glyphs.begin() + lastSpace);
                lineStart = lastSpace;
                const float shift = lineStart < static_cast<int>(m_Glyphs.size())
                                        ? m_Glyphs[static_cast<std::size_t>(lineStart)].x
                                        : 0;
                for (std::size_t i = static_cast<std::size_t>(lineStart); i < m_Glyphs.size(); ++i)
                    m_Glyphs[i].x -= shift;
                pen -= shift;
                // The space was the last glyph, so the current character opens the new line.
                if (static_cast<int>(m_Glyphs.size()) == lineStart) pen = 0;
            } else {
                EndLine(count);
                lineStart = count;
                pen = 0;
            }
            lastSpace = -1;
        }
        if (c == U' ') lastSpace = static_cast<int>(m_Glyphs.size());
        m_Glyphs.push_back({c, pen, advance});
        pen += advance;
    }
    // Closes the last line even when it is empty, so text ending in '\n' has an empty line after
    // it.
    EndLine(static_cast<int>(m_Glyphs.size()));
    const float lines = static_cast<float>(m_Lines.size());
    m_Height = utf8.empty() ? 0 : (lines - 1) * m_LineHeight + font.Ascent(size) - font.Descent(size);
}

float TextLayout::width() const {
    float widest = 0;
    for (const Line& line : m_Lines)
        widest = std::max(widest, line.width);
    return widest;
}

float TextLayout::MeasureWidth(const Font& font, std::string_view utf8, float size) {
    float widest = 0, pen = 0, trimmed = 0;
    char32_t previous = 0;
    for (std::size_t offset = 0; offset < utf8.size();) {
        const char32_t c = NextCodepoint(utf8, offset);
        if (c == U'\n') {
            widest = std::max(widest, trimmed);
            pen = trimmed = 0;
            previous = 0;
            continue;
        }
        if (previous) pen += font.Kerning(previous, c, size);
        pen += font.Advance(c, size);
        // Remembers the pen after the last non-space, which leaves trailing spaces out as EndLine
        // does.
        if (c != U' ') trimmed = pen;
        previous = c;
    }
    return std::max(widest, trimmed);
}
