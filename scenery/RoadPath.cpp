#include "scenery/RoadPath.h"

#include <algorithm>
#include <cmath>

namespace {
// Half the base over which curvature is measured, metres: long enough to smooth out table steps.
constexpr float CurvatureBase = 2.0f;
// Shortest ring spacing however tight the turn, metres.
constexpr float MinRingSpacing = 0.25f;

std::vector<ClosedSpline::Knot> KnotsOf(const TrackLayout& layout) {
    std::vector<ClosedSpline::Knot> knots;
    for (const TrackControlPoint& p : layout.m_ControlPoints)
        knots.push_back({p.m_Position, p.m_Width, p.m_Banking});
    return knots;
}

// Heading change from a to b about the vertical, radians, positive to the right.
float SignedTurn(const Vector3& a, const Vector3& b) {
    Vector3 fa = Vector3(a.x, 0, a.z).normalized(), fb = Vector3(b.x, 0, b.z).normalized();
    return std::atan2(Vector3::Cross(fa, fb).y, Vector3::Dot(fa, fb));
}
} // namespace

RoadPath::RoadPath(const TrackLayout& layout) : m_Spline(KnotsOf(layout)) {
    const float length = m_Spline.Length();
    const float maxAngle = layout.m_Road.m_MaxSampleAngle * Mathf::Deg2Rad;
    std::vector<float> distances;
    for (float s = 0; s < length;) {
        distances.push_back(s);
        // Shorten the step for the curvature at both its start and its middle, so a step that runs into
        // a tightening turn is still short enough.
        float step = layout.m_Road.m_SampleSpacing;
        for (float probe : {0.0f, 0.5f}) {
            float k = std::fabs(CurvatureAt(s + probe * step));
            if (k * step > maxAngle) step = std::max(maxAngle / k, MinRingSpacing);
            // Banking changes twist each strip of the surface; small steps keep the twist too small to feel.
            float at = s + probe * step;
            float bankRate = std::fabs(m_Spline.Banking(at + 0.5f) - m_Spline.Banking(at - 0.5f));
            if (bankRate * step > layout.m_Road.m_MaxSampleBanking)
                step = std::max(layout.m_Road.m_MaxSampleBanking / bankRate, MinRingSpacing);
        }
        s += step;
    }
    // A sliver of a gap before the loop closes would make needle triangles: merge it into the previous gap.
    if (distances.size() > 2) {
        float previousGap = distances.back() - distances[distances.size() - 2];
        if (length - distances.back() < 0.5f * previousGap) distances.pop_back();
    }
    m_Rings.reserve(distances.size());
    for (float s : distances)
        m_Rings.push_back(FrameAt(s));
}

float RoadPath::CurvatureAt(float distance) const {
    return SignedTurn(m_Spline.Tangent(distance - CurvatureBase),
                      m_Spline.Tangent(distance + CurvatureBase)) /
           (2 * CurvatureBase);
}

RoadFrame RoadPath::FrameAt(float distance) const {
    RoadFrame f;
    f.Distance = distance - std::floor(distance / Length()) * Length();
    f.Centre = m_Spline.Position(distance);
    f.Forward = m_Spline.Tangent(distance);
    f.Width = m_Spline.Width(distance);
    f.Banking = m_Spline.Banking(distance);
    f.Curvature = CurvatureAt(distance);
    Vector3 flatRight = Vector3::Cross(Vector3::up(), f.Forward).normalized();
    Vector3 flatUp = Vector3::Cross(f.Forward, flatRight);
    float c = std::cos(f.Banking * Mathf::Deg2Rad), s = std::sin(f.Banking * Mathf::Deg2Rad);
    // Positive banking lowers the right edge, so the surface normal leans to the right.
    f.Right = flatRight * c - flatUp * s;
    f.Up = flatUp * c + flatRight * s;
    return f;
}

RoadLocation RoadPath::Locate(const Vector3& point) const {
    size_t best = 0;
    float bestSqr = (m_Rings[0].Centre - point).sqrMagnitude();
    for (size_t i = 1; i < m_Rings.size(); ++i) {
        float d = (m_Rings[i].Centre - point).sqrMagnitude();
        if (d < bestSqr) bestSqr = d, best = i;
    }
    // Refine along the centre line from the nearest ring; one projection step is exact enough at ring
    // spacing.
    RoadFrame f = m_Rings[best];
    f = FrameAt(f.Distance + Vector3::Dot(point - f.Centre, f.Forward));
    Vector3 offset = point - f.Centre;
    return {f.Distance, Vector3::Dot(offset, f.Right), Vector3::Dot(offset, f.Up)};
}
