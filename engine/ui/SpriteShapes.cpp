/*
 * Describes shapes as signed distances, negative inside and positive outside, which Coverage turns
 * into opacity.
 */
#include "engine/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>

namespace SpriteShapes {

float Circle(Vector2 p, Vector2 centre, float radius) {
    return (p - centre).magnitude() - radius;
}

float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    // Measured from the centre of the corner arc. With half size (10, 5) and radius 2, the point
    // (10, 0) from the centre gives q = (2, -3) and a distance of 0.
    const Vector2 q{std::fabs(p.x - centre.x) - half.x + radius, std::fabs(p.y - centre.y) - half.y + radius};
    const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float width) {
    const Vector2 ab = b - a, ap = p - a;
    const float lengthSq = ab.x * ab.x + ab.y * ab.y;
    // Clamping to the ends rounds the caps; a zero-length segment becomes a dot.
    const float t = lengthSq > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).magnitude() - width * 0.5f;
}

float Polygon(Vector2 p, std::span<const Vector2> corners) {
    // Largest signed distance to the edge lines: exact inside, close enough just outside for coverage.
    const std::size_t n = corners.size();
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = corners[i], b = corners[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    // The sign of the area tells the corner order, so normals point outward either way round. The
    // largest edge distance describes a convex outline.
    const float winding = area >= 0 ? 1.0f : -1.0f;
    float distance = -1e9f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = corners[i], b = corners[(i + 1) % n];
        const Vector2 edge = b - a;
        const float length = edge.magnitude();
        // Repeated corners have no direction to measure from.
        if (length <= 0) continue;
        const Vector2 outward{edge.y * winding / length, -edge.x * winding / length};
        const Vector2 ap = p - a;
        distance = std::max(distance, ap.x * outward.x + ap.y * outward.y);
    }
    return distance;
}

float Ring(Vector2 p, Vector2 centre, float radius, float width) {
    // Radius 10 and width 2 fill from 9 to 11.
    return std::fabs(Circle(p, centre, radius)) - width * 0.5f;
}

float Coverage(float distance) {
    // The edge blends over one unit: -0.5 is full, 0 is half, 0.5 is empty.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

} // namespace SpriteShapes
