#pragma once
// One font rasterised at one pixel size into an alpha texture, with each glyph's box and texture
// coordinates. Made by Font on first use of a size with the printable ASCII set (and the punctuation
// the game's texts use); a text that needs other letters (an accented name, Cyrillic) adds them, and
// the atlas is packed again with them, so each size holds only what the screens show.
#include "engine/ui/Rect.h"
#include "engine/ui/UiTexture.h"

#include <memory>
#include <span>
#include <vector>

class TextLayout;
struct stbtt_fontinfo;

class FontAtlas {
public:
    struct Glyph {
        char32_t codepoint = 0;
        Rect box; // pixels at the atlas size, relative to the pen on the baseline, y up
        Rect uv;  // in the atlas texture
    };

    // `fontData` and `info` belong to the font, which outlives its atlases.
    FontAtlas(const unsigned char* fontData, const stbtt_fontinfo& info, int pixelSize);

    int pixelSize() const { return m_PixelSize; }
    const UiTexture& texture() const { return *m_Texture; }
    // The glyph, else the replacement glyph '?', else null.
    const Glyph* Find(char32_t codepoint) const;
    // Adds the codepoints the atlas lacks and the font has (packing the atlas again, in the same texture
    // object); nothing happens, and nothing is allocated, when it has them all.
    void Include(std::span<const char32_t> codepoints);
    // The same for every character of a laid-out text.
    void Include(const TextLayout& text);
    // Codepoints packed now.
    std::size_t glyphCount() const { return m_Glyphs.size(); }

private:
    bool Has(char32_t codepoint) const;
    void Pack(const std::vector<int>& codepoints);

    const unsigned char* m_FontData;
    const stbtt_fontinfo* m_Info;
    int m_PixelSize;                      // em height the glyphs were drawn at, pixels
    std::unique_ptr<UiTexture> m_Texture; // alpha coverage
    std::vector<Glyph> m_Glyphs;          // sorted by codepoint
    std::vector<int> m_Codepoints;        // in the order they were packed
    int m_PackHeight = 0;                 // rows packed into, before the empty ones were cut
    std::vector<char32_t> m_Absent;       // asked for, not in the font (sorted): never packed
    const Glyph* m_Replacement = nullptr; // '?'
};
