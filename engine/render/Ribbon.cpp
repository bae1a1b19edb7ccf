/*
 * Lays two vertices per point, one on each side of the line, then joins neighbouring pairs into
 * quads of two triangles. Output is appended, so several ribbons can share one vertex and index
 * list.
 */
#include "engine/render/Ribbon.h"

namespace Ribbon {

void Append(const std::vector<RibbonPoint>& points, RibbonAlignment alignment, const Vector3& cameraPosition,
            bool loop, std::vector<RenderVertex>& vertices, std::vector<std::uint32_t>& indices) {
    const std::size_t n = points.size();
    if (n < 2) return;
    // Indices count from the start of the shared list, so they are shifted past the vertices
    // already there.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Direction along the line at this point: from the previous to the next point.
        const std::size_t prev = i > 0 ? i - 1 : (loop ? n - 1 : 0);
        const std::size_t next = i + 1 < n ? i + 1 : (loop ? 0 : n - 1);
        Vector3 along = (points[next].position - points[prev].position).normalized();
        Vector3 facing = alignment == RibbonAlignment::Ground
                             ? Vector3::up()
                             : (cameraPosition - points[i].position).normalized();
        Vector3 side = Vector3::Cross(facing, along).normalized() * (points[i].width * 0.5f);
        // Runs from 0 to 1 by point number, not by length: the third of five points gets 0.5. The
        // early return keeps the divisor above zero.
        const float v = static_cast<float>(i) / static_cast<float>(n - 1);
        vertices.push_back(RenderVertex::Make(points[i].position - side, facing, {0, v}, points[i].color));
        vertices.push_back(RenderVertex::Make(points[i].position + side, facing, {1, v}, points[i].color));
    }
    const std::size_t segments = loop ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const auto a = base + static_cast<std::uint32_t>(2 * i);
        // The remainder closes a loop: with four points, segment 3 joins vertices 6 and 7 to 0 and
        // 1.
        const auto b = base + static_cast<std::uint32_t>(2 * ((i + 1) % n));
        indices.insert(indices.end(), {a, b + 1, a + 1, a, b, b + 1});
    }
}

} // namespace Ribbon
