#include "engine/ui/FontAtlas.h"

#include "engine/core/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {
// Latin with its accents, Cyrillic, and the punctuation the game's texts use.
constexpr std::array<std::pair<int, int>, 3> Ranges{{{32, 126}, {160, 255}, {0x400, 0x45F}}};
constexpr std::array<int, 14> Extras{0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                     0x2026, 0x20AC, 0x2122, 0x2190, 0x2191, 0x2192, 0x2193};
constexpr int Padding = 1; // empty pixels around each glyph, so bilinear filtering never bleeds
constexpr int MaxSide = 4096;

std::vector<int> Codepoints() {
    std::vector<int> all;
    for (auto [first, last] : Ranges)
        for (int c = first; c <= last; ++c)
            all.push_back(c);
    all.insert(all.end(), Extras.begin(), Extras.end());
    return all;
}
} // namespace

FontAtlas::FontAtlas(const unsigned char* fontData, int pixelSize) : m_PixelSize(pixelSize) {
    std::vector<int> codepoints = Codepoints();
    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_range range{};
    // An em of pixelSize, as the metrics measure it (a plain size would fit ascent to descent instead,
    // drawing letters smaller than the advances leave room for).
    range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();

    const int fontIndex = 0;
    int width = 128, height = 128;
    std::vector<unsigned char> pixels;
    for (;;) {
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        stbtt_pack_context context;
        bool fitted = false;
        if (stbtt_PackBegin(&context, pixels.data(), width, height, 0, Padding, nullptr)) {
            fitted = stbtt_PackFontRanges(&context, fontData, fontIndex, &range, 1) != 0;
            stbtt_PackEnd(&context);
        }
        if (fitted || (width >= MaxSide && height >= MaxSide)) {
            if (!fitted)
                Log::Warning("Font atlas full at size " + std::to_string(pixelSize) +
                             ": some glyphs are missing");
            break;
        }
        if (width <= height)
            width *= 2;
        else
            height *= 2;
    }

    // The packer fills rows from the top: the rows below the last glyph hold nothing, so the texture
    // stops there (a doubling leaves up to half of it empty).
    int used = 0;
    for (const stbtt_packedchar& p : packed)
        used = std::max(used, static_cast<int>(p.y1) + Padding);
    height = std::min(height, (used + 3) / 4 * 4);

    // Rows bottom to top, like every UiTexture.
    m_Texture = std::make_unique<UiTexture>(width, height, UiTextureFormat::Alpha8);
    for (int row = 0; row < height; ++row)
        std::memcpy(m_Texture->pixels() +
                        static_cast<std::size_t>(height - 1 - row) * static_cast<std::size_t>(width),
                    pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
                    static_cast<std::size_t>(width));

    const float w = static_cast<float>(width), h = static_cast<float>(height);
    m_Glyphs.reserve(codepoints.size());
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph glyph;
        glyph.codepoint = static_cast<char32_t>(codepoints[i]);
        glyph.box = Rect::MinMax(p.xoff, -p.yoff2, p.xoff2, -p.yoff);
        glyph.uv = Rect::MinMax(p.x0 / w, (h - p.y1) / h, p.x1 / w, (h - p.y0) / h);
        m_Glyphs.push_back(glyph);
    }
    std::sort(m_Glyphs.begin(), m_Glyphs.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    m_Replacement = Find('?');
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t codepoint) const {
    auto it = std::lower_bound(m_Glyphs.begin(), m_Glyphs.end(), codepoint,
                               [](const Glyph& g, char32_t c) { return g.codepoint < c; });
    if (it != m_Glyphs.end() && it->codepoint == codepoint) return &*it;
    return m_Replacement;
}
