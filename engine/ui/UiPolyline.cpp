/*
 * Draws a closed outline as one rectangle of two triangles per stroke. SetPoints stores the
 * bounds, and Populate maps the points through Fitted on each call, so a changed rect or width
 * needs no new SetPoints. Fewer than two points or a zero width draw nothing.
 */
#include "engine/ui/UiPolyline.h"

#include <algorithm>
#include <cmath>

void UiPolyline::SetPoints(std::vector<Vector3> points) {
    m_Points = std::move(points);
    if (m_Points.empty()) return;
    m_Min = m_Max = Vector2(m_Points.front().x, m_Points.front().y);
    for (const Vector3& p : m_Points) {
        m_Min = Vector2(std::min(m_Min.x, p.x), std::min(m_Min.y, p.y));
        m_Max = Vector2(std::max(m_Max.x, p.x), std::max(m_Max.y, p.y));
    }
}

// `index` must be below the point count. With width 6, a 106 x 56 rect leaves 100 x 50 of room;
// points spanning 200 x 50 get scale min(0.5, 1) = 0.5.
Vector2 UiPolyline::Fitted(std::size_t index) const {
    const Rect& rect = rectTransform()->rect();
    const float margin = m_Width * 0.5f;
    const float spanX = m_Max.x - m_Min.x;
    const float spanY = m_Max.y - m_Min.y;
    const float roomX = std::max(0.0f, rect.width - 2 * margin);
    const float roomY = std::max(0.0f, rect.height - 2 * margin);
    // Stays 0 when all points coincide, which puts them at the rect's centre; a flat line is
    // scaled by its one non-zero span.
    float scale = 0;
    if (spanX > 0 && spanY > 0)
        scale = std::min(roomX / spanX, roomY / spanY);
    else if (spanX > 0 || spanY > 0)
        scale = spanX > 0 ? roomX / spanX : roomY / spanY;
    const Vector3& p = m_Points[index];
    // Centred: the unused room is shared on both sides.
    const float x = rect.x + rect.width * 0.5f + (p.x - (m_Min.x + spanX * 0.5f)) * scale;
    const float y = rect.y + rect.height * 0.5f + (p.y - (m_Min.y + spanY * 0.5f)) * scale;
    return {x, y};
}

void UiPolyline::Populate(UiMeshWriter& writer) {
    const std::size_t count = m_Points.size();
    if (count < 2 || m_Width <= 0) return;
    writer.SetTexture(nullptr);
    const float half = m_Width * 0.5f;
    const Vector2 uv(0.5f, 0.5f);
    // Starting at the last point makes the first stroke the one that closes the line.
    Vector2 from = Fitted(count - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 to = Fitted(i);
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length > 0) {
            // The stroke runs half a width past each end, so joints between strokes have no notch.
            const float ux = dx / length * half, uy = dy / length * half;
            // From (0, 0) to (10, 0) with half 3 the corners are a (-3, 3), b (-3, -3), c (13,
            // -3), d (13, 3).
            const Vector2 a(from.x - ux - uy, from.y - uy + ux), b(from.x - ux + uy, from.y - uy - ux);
            const Vector2 c(to.x + ux + uy, to.y + uy - ux), d(to.x + ux - uy, to.y + uy + ux);
            const std::uint32_t ia = writer.Vertex(a, uv), ib = writer.Vertex(b, uv);
            const std::uint32_t ic = writer.Vertex(c, uv), id = writer.Vertex(d, uv);
            writer.Triangle(ia, ib, ic);
            writer.Triangle(ia, ic, id);
        }
        from = to;
    }
}
