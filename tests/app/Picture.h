#pragma once
// A PNG the game wrote, read back for checks: pixels by position, regions in fractions of the picture,
// and the colour tests the picture tests share.
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <memory>

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Max() const { return std::max({r, g, b}); }
    int Min() const { return std::min({r, g, b}); }
    int Saturation() const { return Max() - Min(); } // 0 grey .. 255 pure colour
};

// A part of the picture in fractions of its width and height, from the top-left corner.
struct Region {
    const char* name;
    float left, top, right, bottom;
};

struct Picture {
    // Reads `file` as RGB; an empty picture (no pixels) when it cannot.
    static Picture Load(const std::filesystem::path& file) {
        Picture picture;
        int channels = 0;
        picture.pixels.reset(stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3));
        return picture;
    }
    explicit operator bool() const { return static_cast<bool>(pixels); }

    int width = 0, height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, &stbi_image_free};

    Rgb At(int x, int y) const {
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
    // Calls `visit` with every pixel of the region; returns how many there were.
    template <class Visit> int Each(const Region& region, Visit visit) const {
        const int x0 = static_cast<int>(region.left * width), x1 = static_cast<int>(region.right * width);
        const int y0 = static_cast<int>(region.top * height), y1 = static_cast<int>(region.bottom * height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                visit(At(x, y));
        return std::max(1, (x1 - x0) * (y1 - y0));
    }
    // The share of the region's pixels that pass `test`, 0..1.
    template <class Test> float Share(const Region& region, Test test) const {
        int passed = 0;
        const int count = Each(region, [&](const Rgb& c) { passed += test(c) ? 1 : 0; });
        return static_cast<float>(passed) / static_cast<float>(count);
    }
    // Mean brightness of the region, 0..255.
    float Brightness(const Region& region) const {
        long sum = 0;
        const int count = Each(region, [&](const Rgb& c) { sum += c.r + c.g + c.b; });
        return static_cast<float>(sum) / (3.0f * static_cast<float>(count));
    }
};

// How many pixels of the region differ at all between two pictures of the same size.
inline long Differing(const Picture& a, const Picture& b, const Region& region) {
    long differing = 0;
    for (int y = static_cast<int>(region.top * a.height); y < static_cast<int>(region.bottom * a.height); ++y)
        for (int x = static_cast<int>(region.left * a.width); x < static_cast<int>(region.right * a.width);
             ++x) {
            const Rgb p = a.At(x, y), q = b.At(x, y);
            differing += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
        }
    return differing;
}

inline bool Sky(const Rgb& c) {
    return c.b >= 150 && c.b > c.r + 30 && c.b >= c.g;
}
// Asphalt: a dull grey, neither the white of the lane marks nor black.
inline bool Road(const Rgb& c) {
    return c.Saturation() < 45 && c.Max() >= 35 && c.Max() <= 170;
}
// Paint: strongly coloured and lit, which neither the road, the sky nor the shadows are.
inline bool Paint(const Rgb& c) {
    return c.Saturation() >= 110 && c.Max() >= 140 && !Sky(c);
}
