/*
 * Keeps a list of timestamped points behind a moving object and turns it into ribbon points on
 * request. LateUpdate passes the game time to Advance, the step that expires and lays points;
 * AppendRibbon and bounds only read the list. The list must stay ordered by age, since both expiry
 * and the point limit remove from its front.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"

#include <algorithm>

TrailRenderer::TrailRenderer() {
    m_Points.reserve(m_MaxPoints);
    SetCastShadows(false);
}

void TrailRenderer::SetMaxPoints(int count) {
    // At least two, because a ribbon of fewer points draws nothing.
    m_MaxPoints = static_cast<std::size_t>(std::max(count, 2));
    m_Points.reserve(m_MaxPoints);
    if (m_Points.size() > m_MaxPoints)
        m_Points.erase(m_Points.begin(), m_Points.begin() + static_cast<long>(m_Points.size() - m_MaxPoints));
}

Color TrailRenderer::ColorAt(const Point& point, double now) const {
    const float age = static_cast<float>(now - point.birth);
    // With a time of 5 s, a point 2.5 s old is halfway between the two colours. The result is then
    // tinted by the override or material colour.
    return Color::Lerp(m_StartColor, m_EndColor, m_Time > 0 ? age / m_Time : 1.0f) * color();
}

void TrailRenderer::Advance(double now) {
    // Finds the first point still young enough; all before it are older and go. This runs before
    // the emitting check so that a stopped trail still empties.
    auto expired = std::find_if(m_Points.begin(), m_Points.end(),
                                [&](const Point& p) { return now - p.birth < m_Time; });
    m_Points.erase(m_Points.begin(), expired);
    if (!m_Emitting) return;
    const Vector3 here = transform()->position();
    if (!m_Points.empty() &&
        (here - m_Points.back().position).sqrMagnitude() < m_MinVertexDistance * m_MinVertexDistance)
        return;
    // Making room before the push keeps the list within its reserved storage.
    if (m_Points.size() >= m_MaxPoints) m_Points.erase(m_Points.begin());
    m_Points.push_back({here, now});
}

void TrailRenderer::AppendRibbon(std::vector<RibbonPoint>& out, double now) const {
    const float width = m_StartWidth;
    for (const Point& p : m_Points) {
        const float t = m_Time > 0 ? static_cast<float>(now - p.birth) / m_Time : 1.0f;
        out.push_back({p.position, Mathf::Lerp(width, m_EndWidth, t), ColorAt(p, now)});
    }
    if (m_Emitting && !m_Points.empty()) {
        const Vector3 head = transform()->position();
        // The limit is a squared distance, so a head within 1 mm of the last point is left out and
        // adds no near-zero segment.
        if ((head - m_Points.back().position).sqrMagnitude() > 1e-6f)
            out.push_back({head, width, m_StartColor * color()});
    }
}

Bounds TrailRenderer::bounds() const {
    const Vector3 here = transform()->position();
    // Starting from the object's own position gives a usable box even with no points, and covers
    // the live head.
    Bounds box{here, here};
    for (const Point& p : m_Points)
        box.Encapsulate(p.position);
    box.Expand(std::max(m_StartWidth, m_EndWidth));
    return box;
}

void TrailRenderer::LateUpdate() {
    Advance(Time::time());
}
