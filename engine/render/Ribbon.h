#pragma once
// Turns a polyline with per-point width and colour into a strip of quads: flat on the ground (skid marks)
// or turned towards the camera (lines, exhaust streaks). Shared by trails and line renderers.
#include "engine/render/RenderVertex.h"

#include <cstdint>
#include <vector>

enum class RibbonAlignment {
    Ground, // width across the horizontal plane, facing up
    View,   // width across the line as seen from the camera
};

struct RibbonPoint {
    Vector3 position; // world, m
    float width = 0;  // m
    Color color;
};

namespace Ribbon {
// Appends the strip's vertices and triangle indices; nothing for fewer than two points.
void Append(const std::vector<RibbonPoint>& points, RibbonAlignment alignment, const Vector3& cameraPosition,
            bool loop, std::vector<RenderVertex>& vertices, std::vector<std::uint32_t>& indices);
} // namespace Ribbon
