#pragma once
// Signed distances (pixels; negative inside) of the simple shapes drawn sprites are made of, and the
// coverage of a pixel from its distance, so edges come out smooth without supersampling.
#include "engine/math/Vector3.h"

#include <span>

namespace SpriteShapes {

float Circle(Vector2 p, Vector2 centre, float radius);
// A box of half extents `half` with corners rounded by `radius`.
float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius);
// A line from a to b, `width` thick, with round caps.
float Segment(Vector2 p, Vector2 a, Vector2 b, float width);
// A convex polygon, corners in either winding.
float Polygon(Vector2 p, std::span<const Vector2> corners);
// A ring of `width` around the circle of `radius`.
float Ring(Vector2 p, Vector2 centre, float radius, float width);

inline float Union(float a, float b) {
    return a < b ? a : b;
}
inline float Subtract(float a, float b) {
    return a > -b ? a : -b;
}
inline float Intersect(float a, float b) {
    return a > b ? a : b;
}

// 0..1 of a pixel covered by a shape whose distance at the pixel's centre is `distance`.
float Coverage(float distance);

} // namespace SpriteShapes
