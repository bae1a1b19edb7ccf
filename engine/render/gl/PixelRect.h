#pragma once
// A rectangle of a render target, in pixels (texels for a texture) from its bottom left.
#include <algorithm>

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(width) * height; }
    // Grows to the smallest rectangle holding both; an empty one adds nothing.
    void Add(const PixelRect& other) {
        if (other.empty()) return;
        if (empty()) {
            *this = other;
            return;
        }
        const int right = std::max(x + width, other.x + other.width);
        const int top = std::max(y + height, other.y + other.height);
        x = std::min(x, other.x);
        y = std::min(y, other.y);
        width = right - x;
        height = top - y;
    }
};
