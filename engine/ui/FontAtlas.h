#pragma once
// One font rasterised at one pixel size into an alpha texture, with each glyph's box and texture
// coordinates. Made by Font on first use of a size.
#include "engine/ui/Rect.h"
#include "engine/ui/UiTexture.h"

#include <memory>
#include <vector>

class FontAtlas {
public:
    struct Glyph {
        char32_t codepoint = 0;
        Rect box; // pixels at the atlas size, relative to the pen on the baseline, y up
        Rect uv;  // in the atlas texture
    };

    // Rasterises the font's glyph set; the texture grows until every glyph fits.
    FontAtlas(const unsigned char* fontData, int pixelSize);

    int pixelSize() const { return m_PixelSize; }
    const UiTexture& texture() const { return *m_Texture; }
    // The glyph, else the replacement glyph '?', else null.
    const Glyph* Find(char32_t codepoint) const;

private:
    int m_PixelSize;                      // em height the glyphs were drawn at, pixels
    std::unique_ptr<UiTexture> m_Texture; // alpha coverage
    std::vector<Glyph> m_Glyphs;          // sorted by codepoint
    const Glyph* m_Replacement = nullptr; // '?'
};
