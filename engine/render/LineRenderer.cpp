/*
 * Turns a list of points into world-space ribbon points and a culling box. Both go through
 * WorldPoint, so they agree on which space the points are in.
 */
#include "engine/render/LineRenderer.h"

LineRenderer::LineRenderer() {
    SetCastShadows(false);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    // Out-of-range indices are ignored; the list does not grow here.
    if (index >= 0 && index < positionCount()) m_Positions[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::SetPositionCount(int count) {
    m_Positions.resize(static_cast<std::size_t>(std::max(count, 0)));
}

Vector3 LineRenderer::WorldPoint(std::size_t index) const {
    return m_UseWorldSpace ? m_Positions[index] : transform()->TransformPoint(m_Positions[index]);
}

void LineRenderer::AppendRibbon(std::vector<RibbonPoint>& out) const {
    const std::size_t n = m_Positions.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Blends by point index, not by length: with 5 points the second has t = 0.25 however far
        // away it lies. A single point takes the start values.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        out.push_back({WorldPoint(i), Mathf::Lerp(m_StartWidth, m_EndWidth, t),
                       Color::Lerp(m_StartColor, m_EndColor, t) * color()});
    }
}

Bounds LineRenderer::bounds() const {
    if (m_Positions.empty()) return Bounds::FromCenterSize(transform()->position(), Vector3::zero());
    Bounds box{WorldPoint(0), WorldPoint(0)};
    for (std::size_t i = 1; i < m_Positions.size(); ++i)
        box.Encapsulate(WorldPoint(i));
    // The points have no thickness, so the box grows by the wider end to cover the ribbon's sides.
    box.Expand(std::max(m_StartWidth, m_EndWidth));
    return box;
}
