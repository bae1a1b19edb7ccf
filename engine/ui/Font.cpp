/*
 * Loads a TrueType file whole and answers size questions from its font units, scaled by size over
 * units per em, so measuring needs no atlas. Drawing goes through AtlasFor, which picks a step on
 * a fixed ladder and keeps one atlas per step. Atlases are built on the font's own data and info,
 * so those must stay put while the font lives.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <stb_truetype.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {
// Debian's fonts-dejavu-core puts the faces here.
constexpr const char* RegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* BoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

Font& LoadOrStop(const char* path) {
    std::unique_ptr<Font> font = Font::Load(path);
    if (!font) {
        Log::Error(std::string("The game cannot draw text without ") + path + " (package fonts-dejavu-core)");
        std::abort();
    }
    return *font.release(); // lives for the whole run
}
} // namespace

Font::Font() : m_Info(std::make_unique<stbtt_fontinfo>()) {}
// Defined here, where stbtt_fontinfo is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Cannot open font " + path);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<Font> font(new Font());
    font->m_Data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const unsigned char* data = font->m_Data.data();
    // An empty file counts as offset -1, so stb_truetype never reads from an empty buffer.
    const int offset = font->m_Data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(font->m_Info.get(), data, offset)) {
        Log::Error("Not a font: " + path);
        return nullptr;
    }
    stbtt_GetFontVMetrics(font->m_Info.get(), &font->m_Ascent, &font->m_Descent, &font->m_LineGap);
    // The scale for an em of one pixel is 1 / units per em, so its inverse gives the units: a
    // scale of 1/2048 gives 2048.
    font->m_UnitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(font->m_Info.get(), 1.0f);
    return font;
}

Font& Font::Regular() {
    static Font& font = LoadOrStop(RegularPath);
    return font;
}

Font& Font::Bold() {
    static Font& font = LoadOrStop(BoldPath);
    return font;
}

float Font::Ascent(float size) const {
    return static_cast<float>(m_Ascent) * size / m_UnitsPerEm;
}
float Font::Descent(float size) const {
    return static_cast<float>(m_Descent) * size / m_UnitsPerEm;
}
float Font::LineHeight(float size) const {
    // Descent is negative, so subtracting it adds its depth: 1900 + 480 + 0 units at 2048 per em
    // and size 16 give about 18.6.
    return static_cast<float>(m_Ascent - m_Descent + m_LineGap) * size / m_UnitsPerEm;
}

float Font::Advance(char32_t codepoint, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(m_Info.get(), static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * size / m_UnitsPerEm;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    const int kern =
        stbtt_GetCodepointKernAdvance(m_Info.get(), static_cast<int>(left), static_cast<int>(right));
    return static_cast<float>(kern) * size / m_UnitsPerEm;
}

FontAtlas& Font::AtlasFor(float pixelSize) {
    // A fixed ladder of sizes, so resizing the window makes a bounded number of atlases; the step up
    // is taken (drawing a little smaller stays sharper than drawing larger).
    static constexpr int Ladder[] = {MinAtlasSize, 8,  10, 12, 14, 16, 18, 20, 24,  28,          32,
                                     36,           40, 48, 56, 64, 72, 80, 96, 112, MaxAtlasSize};
    // Stays at the maximum when no step is large enough. The quarter pixel of slack keeps a hair's
    // excess from jumping a step: 24.2 takes 24, 24.3 takes 28.
    int size = MaxAtlasSize;
    for (int step : Ladder)
        if (static_cast<float>(step) >= pixelSize - 0.25f) {
            size = step;
            break;
        }
    for (const auto& atlas : m_Atlases)
        if (atlas->pixelSize() == size) return *atlas;
    m_Atlases.push_back(std::make_unique<FontAtlas>(m_Data.data(), *m_Info, size));
    return *m_Atlases.back();
}

std::size_t Font::AtlasBytes() const {
    std::size_t bytes = 0;
    for (const auto& atlas : m_Atlases)
        bytes += static_cast<std::size_t>(atlas->texture().width()) *
                 static_cast<std::size_t>(atlas->texture().height());
    return bytes;
}
