#include "race/CircuitPath.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

void CircuitPath::CachePositionsAndDistances(const std::vector<std::optional<Vector3>>& waypoints) {
    m_Points.clear();
    m_Distances.clear();
    float accumulated = 0;
    const std::size_t n = waypoints.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& a = waypoints[i];
        const auto& b = waypoints[(i + 1) % n];
        if (!a || !b) continue;
        m_Points.push_back(*a);
        m_Distances.push_back(accumulated);
        accumulated += (*a - *b).magnitude();
    }
    if (m_Length == 0 && !m_Distances.empty()) m_Length = m_Distances.back();

    // The spline of every segment depends only on the points, so it is worked out here once.
    const std::size_t count = m_Points.size();
    m_Segments.assign(count, Segment{});
    const auto point = [&](std::size_t k, std::size_t back) {
        return m_Points[(k + 2 * count - back) % count];
    };
    for (std::size_t k = 0; k < count; ++k) {
        Segment& segment = m_Segments[k];
        segment.Start = m_Distances[(k + count - 1) % count];
        segment.End = m_Distances[k];
        segment.Curve = SplineThrough(point(k, 2), point(k, 1), point(k, 0), point(k + 1, 0));
    }
}

int CircuitPath::SegmentEnd(float d, int hint) const {
    // The first cached point not before d. The distances only grow along the chain, so this is the
    // point a scan from the start would stop at; a non-number compares false and gives the first entry.
    const int count = static_cast<int>(m_Distances.size());
    const auto at = [&](int index) { return m_Distances[static_cast<std::size_t>(index)]; };
    if (hint >= 0 && hint < count && (hint == 0 || at(hint - 1) < d)) {
        if (!(at(hint) < d)) return hint;
        // Moving on along the route: the next segment.
        if (hint + 1 < count && !(at(hint + 1) < d)) return hint + 1;
    }
    return static_cast<int>(std::lower_bound(m_Distances.begin(), m_Distances.end(), d) -
                            m_Distances.begin());
}

Vector3 CircuitPath::PositionOnSegment(float d, int& k) const {
    k = SegmentEnd(d, k);
    const int count = static_cast<int>(m_Distances.size());
    if (k == count) {
        Log::Error(std::to_string(d));
        k = count - 1;
    }

    // Segments are per cached point, so a list with a missing waypoint never reads past the cache.
    const Segment& segment = m_Segments[static_cast<std::size_t>(k)];
    const float a = segment.Start;
    const float b = segment.End;
    const float i = a == b ? 0.0f : Mathf::Clamp01((d - a) / (b - a));

    if (m_SmoothRoute) return Evaluate(segment.Curve, i);
    const Vector3& p1 = m_Points[static_cast<std::size_t>(k == 0 ? count - 1 : k - 1)];
    const Vector3& p2 = m_Points[static_cast<std::size_t>(k)];
    return p1 + (p2 - p1) * i;
}

float CircuitPath::Wrap(float dist) const {
    return dist - std::floor(dist / m_Length) * m_Length;
}

Vector3 CircuitPath::GetRoutePosition(float dist) const {
    Cursor cursor;
    return GetRoutePosition(dist, cursor);
}

Vector3 CircuitPath::GetRoutePosition(float dist, Cursor& cursor) const {
    // Fewer than two waypoints cache nothing: a scene set-up fault, answered with the origin.
    if (m_Points.empty()) {
        Log::Error("Route has no cached waypoints");
        return Vector3::zero();
    }
    return PositionOnSegment(Wrap(dist), cursor.segment);
}

RoutePoint CircuitPath::GetRoutePoint(float dist) const {
    Cursor cursor;
    return GetRoutePoint(dist, cursor);
}

RoutePoint CircuitPath::GetRoutePoint(float dist, Cursor& cursor) const {
    if (m_Points.empty()) {
        const Vector3 origin = GetRoutePosition(dist);
        return RoutePoint(origin, (GetRoutePosition(dist + DirectionLookAhead) - origin).normalized());
    }
    int segment = cursor.segment;
    const Vector3 position = PositionOnSegment(Wrap(dist), segment);
    cursor.segment = segment;
    // The look-ahead point nearly always lies on the same segment.
    const Vector3 ahead = PositionOnSegment(Wrap(dist + DirectionLookAhead), segment);
    return RoutePoint(position, (ahead - position).normalized());
}

CircuitPath::Spline CircuitPath::SplineThrough(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                               const Vector3& p3) {
    return {p1 * 2.0f, p2 - p0, p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3, -p0 + p1 * 3.0f - p2 * 3.0f + p3};
}

Vector3 CircuitPath::Evaluate(const Spline& s, float i) {
    return (s.A + s.B * i + s.C * (i * i) + s.D * (i * i * i)) * 0.5f;
}

Vector3 CircuitPath::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                float i) {
    return Evaluate(SplineThrough(p0, p1, p2, p3), i);
}
