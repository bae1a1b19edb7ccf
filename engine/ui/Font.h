#pragma once
// A TrueType font: metrics for measuring text at any size, and atlases rasterised on demand per pixel
// size for drawing it sharp. The game's two faces (regular and bold) load on first use.
#include "engine/ui/FontAtlas.h"

#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null (with the reason logged) when the file is missing or not a font.
    static std::unique_ptr<Font> Load(const std::string& path);
    // The game's faces. A missing font file is a broken install: logged, then the program stops.
    static Font& Regular();
    static Font& Bold();

    // Metrics for an em of `size` units: above and below the baseline (descent is negative), and the
    // distance between baselines.
    float Ascent(float size) const;
    float Descent(float size) const;
    float LineHeight(float size) const;
    // Pen advance of a character, and the kerning adjustment between two, at `size`.
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;

    // An atlas at `pixelSize` or the next size up on a fixed ladder (at most MaxAtlasSize); made on
    // first request.
    FontAtlas& AtlasFor(float pixelSize);

    // Memory of the atlases made so far, bytes.
    std::size_t AtlasBytes() const;

    // Smallest and largest atlas sizes; text drawn beyond them scales the nearest one.
    static constexpr int MinAtlasSize = 6;
    static constexpr int MaxAtlasSize = 128;

private:
    Font();
    std::vector<unsigned char> m_Data; // the font file, which stb_truetype reads in place
    std::unique_ptr<stbtt_fontinfo> m_Info;
    float m_UnitsPerEm = 1;                            // font units in one em
    int m_Ascent = 0, m_Descent = 0, m_LineGap = 0;    // font units
    std::vector<std::unique_ptr<FontAtlas>> m_Atlases; // one per pixel size asked for
};
