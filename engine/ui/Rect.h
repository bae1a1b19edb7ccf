#pragma once
// An axis-aligned rectangle: widget rects in their own units, clip rects in screen pixels.
#include "engine/math/Vector3.h"

#include <algorithm>

struct Rect {
    float x = 0, y = 0;          // lower-left corner
    float width = 0, height = 0; // never negative for a laid-out widget

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;

    // Edges count as inside, so a point on the border of two widgets hits the upper one.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= x && p.y >= y && p.x <= xMax() && p.y <= yMax();
    }
    // The overlap; empty (zero size) when the two do not meet.
    Rect Intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::max(x0, std::min(xMax(), o.xMax())), y1 = std::max(y0, std::min(yMax(), o.yMax()));
        return MinMax(x0, y0, x1, y1);
    }
};
