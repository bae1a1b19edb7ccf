#include "engine/ui/FontAtlas.h"

#include "engine/core/Log.h"
#include "engine/ui/TextLayout.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {
// What every atlas starts with: printable ASCII and the punctuation the game's texts use. Other letters
// come when a text asks for them.
constexpr std::array<std::pair<int, int>, 1> Ranges{{{32, 126}}};
constexpr std::array<int, 14> Extras{0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                     0x2026, 0x20AC, 0x2122, 0x2190, 0x2191, 0x2192, 0x2193};
constexpr int Padding = 1; // empty pixels around each glyph, so bilinear filtering never bleeds
constexpr int MaxSide = 4096;

// Gives 301 codepoints: 95 + 96 + 96 from the ranges, both ends included, plus the 14 extras.
std::vector<int> Codepoints() {
    std::vector<int> all;
    for (auto [first, last] : Ranges)
        for (int c = first; c <= last; ++c)
            all.push_back(c);
    all.insert(all.end(), Extras.begin(), Extras.end());
    return all;
}
} // namespace

FontAtlas::FontAtlas(const unsigned char* fontData, const stbtt_fontinfo& info, int pixelSize)
    : m_FontData(fontData), m_Info(&info), m_PixelSize(pixelSize) {
    Pack(Codepoints());
}

bool FontAtlas::Has(char32_t codepoint) const {
    auto it = std::lower_bound(m_Glyphs.begin(), m_Glyphs.end(), codepoint,
                               [](const Glyph& g, char32_t c) { return g.codepoint < c; });
    return (it != m_Glyphs.end() && it->codepoint == codepoint) ||
           std::binary_search(m_Absent.begin(), m_Absent.end(), codepoint);
}

void FontAtlas::Include(std::span<const char32_t> codepoints) {
    bool missing = false;
    for (char32_t c : codepoints)
        if (!Has(c)) {
            missing = true;
            break;
        }
    if (!missing) return;
    std::vector<int> all;
    all.reserve(m_Glyphs.size() + codepoints.size());
    for (const Glyph& g : m_Glyphs)
        all.push_back(static_cast<int>(g.codepoint));
    for (char32_t c : codepoints) {
        if (Has(c) || std::find(all.begin(), all.end(), static_cast<int>(c)) != all.end()) continue;
        if (stbtt_FindGlyphIndex(m_Info, static_cast<int>(c)) == 0) {
            m_Absent.insert(std::upper_bound(m_Absent.begin(), m_Absent.end(), c), c);
            continue;
        }
        all.push_back(static_cast<int>(c));
    }
    if (all.size() > m_Glyphs.size()) Pack(all);
}

void FontAtlas::Include(const TextLayout& text) {
    const auto& glyphs = text.glyphs();
    if (std::all_of(glyphs.begin(), glyphs.end(),
                    [this](const TextLayout::Glyph& g) { return Has(g.codepoint); }))
        return;
    std::vector<char32_t> codepoints;
    for (const TextLayout::Glyph& g : glyphs)
        codepoints.push_back(g.codepoint);
    Include(codepoints);
}

namespace {
// One try at packing `codepoints` at `pixelSize` into a `width` x `height` alpha image (rows top to
// bottom, as stb writes them).
bool Rasterize(const unsigned char* fontData, int pixelSize, std::vector<int>& codepoints, int width,
               int height, std::vector<unsigned char>& pixels, std::vector<stbtt_packedchar>& packed) {
    packed.assign(codepoints.size(), stbtt_packedchar{});
    stbtt_pack_range range{};
    // An em of pixelSize, as the metrics measure it (a plain size would fit ascent to descent instead,
    // drawing letters smaller than the advances leave room for).
    range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    stbtt_pack_context context;
    bool fitted = false;
    if (stbtt_PackBegin(&context, pixels.data(), width, height, 0, Padding, nullptr)) {
        fitted = stbtt_PackFontRanges(&context, fontData, 0, &range, 1) != 0;
        stbtt_PackEnd(&context);
    }
    return fitted;
}

// The top `texture.height()` rows of `pixels` into the texture, bottom to top like every UiTexture.
void CopyRows(const std::vector<unsigned char>& pixels, UiTexture& texture) {
    const auto width = static_cast<std::size_t>(texture.width());
    const int height = texture.height();
    for (int row = 0; row < height; ++row)
        std::memcpy(texture.pixels() + static_cast<std::size_t>(height - 1 - row) * width,
                    pixels.data() + static_cast<std::size_t>(row) * width, width);
}
} // namespace

void FontAtlas::Pack(const std::vector<int>& wanted) {
    m_Codepoints = wanted;
    std::vector<int>& codepoints = m_Codepoints;
    std::vector<stbtt_packedchar> packed;
    std::vector<unsigned char> pixels;
    int width = 128, height = 128;
    for (;;) {
        const bool fitted = Rasterize(m_FontData, m_PixelSize, codepoints, width, height, pixels, packed);
        if (fitted || (width >= MaxSide && height >= MaxSide)) {
            if (!fitted)
                Log::Warning("Font atlas full at size " + std::to_string(m_PixelSize) +
                             ": some glyphs are missing");
            break;
        }
        if (width <= height)
            width *= 2;
        else
            height *= 2;
    }
    m_PackHeight = height;

    // The packer fills rows from the top: the rows below the last glyph hold nothing, so the texture
    // stops there (a doubling leaves up to half of it empty).
    int used = 0;
    for (const stbtt_packedchar& p : packed)
        used = std::max(used, static_cast<int>(p.y1) + Padding);
    height = std::min(height, (used + 3) / 4 * 4);

    if (m_Texture) {
        m_Texture->Reset(width, height); // the same texture object: draw lists and back-ends keep it
    } else {
        m_Texture = std::make_unique<UiTexture>(width, height, UiTextureFormat::Alpha8);
        // Once uploaded, the back-end may drop the pixels: the same packing makes them again.
        m_Texture->SetRefill([this](UiTexture& texture) {
            std::vector<stbtt_packedchar> again;
            std::vector<unsigned char> image;
            Rasterize(m_FontData, m_PixelSize, m_Codepoints, texture.width(), m_PackHeight, image, again);
            CopyRows(image, texture);
        });
    }
    CopyRows(pixels, *m_Texture);

    const float w = static_cast<float>(width), h = static_cast<float>(height);
    m_Glyphs.clear();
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
