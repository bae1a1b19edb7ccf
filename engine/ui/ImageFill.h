#pragma once
// The part of an image's rect that a fill amount shows, as a fan of triangles around the first point:
// a bar that grows from one edge (horizontal, vertical) or a sweep around the centre (radial, for
// gauges and timers).
#include "engine/ui/Rect.h"

#include <array>

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where the fill starts. Horizontal: Left or Right; vertical: Bottom or Top; radial: the edge the
// sweep starts from (Bottom, Right, Top or Left).
enum class FillOrigin { Bottom, Right, Top, Left };

struct FillShape {
    std::array<Vector2, 8> points; // fan: triangles (0, i, i + 1)
    int count = 0;                 // 0 when nothing shows
};

// `amount` is clamped to 0..1; `clockwise` applies to the radial sweep only.
FillShape ComputeFill(const Rect& rect, FillMethod method, FillOrigin origin, float amount, bool clockwise);
