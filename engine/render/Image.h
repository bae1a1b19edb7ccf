#pragma once
// An RGB picture read back from the screen, top row first; written out as PNG.
#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

class Image {
public:
    Image() = default;
    Image(int width, int height) { Resize(width, height); }

    void Resize(int width, int height);
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    // (0, 0) is the top-left pixel.
    Rgb Pixel(int x, int y) const;
    std::uint8_t* data() { return m_Pixels.data(); }
    // Writes a PNG; false (and an error logged) when the file cannot be written.
    bool WritePng(const std::string& path) const;

private:
    int m_Width = 0, m_Height = 0;
    std::vector<std::uint8_t> m_Pixels; // 3 bytes per pixel, rows top to bottom
};
