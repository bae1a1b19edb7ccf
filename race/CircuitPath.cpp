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
}

int CircuitPath::SegmentEnd(float d, int hint) const {
    // The first cached point not before d. The distances only grow along the chain, so this is the
    // point a scan from the start would stop at; a non-number compares false and gives the first entry.
    const int count = static_cast<int>(m_Distances.size());
    const auto at = [&](int index) { return m_Distances[static_cast<std::size_t>(index)]; };
    if (hint >= 0 && hint < count && !(at(hint) < d) && (hint == 0 || at(hint - 1) < d)) return hint;
    return static_cast<int>(std::lower_bound(m_Distances.begin(), m_Distances.end(), d) - m_Distances.begin());
}

Vector3 CircuitPath::PositionOnSegment(float d, int& k) const {
    k = SegmentEnd(d, k);
    const int count = static_cast<int>(m_Distances.size());
    if (k == count) {
        Log::Error(std::to_string(d));
        k = count - 1;
    }

    // The cached count, not the waypoint count, so a list with a missing entry never reads past the cache.
    const int n = count;
    const auto at = [&](int index) { return static_cast<std::size_t>(index); };
    const int p1n = (k - 1 + n) % n;
    const int p2n = k;
    const float a = m_Distances[at(p1n)];
    const float b = m_Distances[at(p2n)];
    const float i = a == b ? 0.0f : Mathf::Clamp01((d - a) / (b - a));

    if (m_SmoothRoute) {
        const int p0n = (k - 2 + n) % n;
        const int p3n = (k + 1) % n;
        return CatmullRom(m_Points[at(p0n)], m_Points[at(p1n)], m_Points[at(p2n)], m_Points[at(p3n)], i);
    }
    return m_Points[at(p1n)] + (m_Points[at(p2n)] - m_Points[at(p1n)]) * i;
}

float CircuitPath::Wrap(float dist) const {
    return dist - std::floor(dist / m_Length) * m_Length;
}

Vector3 CircuitPath::GetRoutePosition(float dist) const {
    // Fewer than two waypoints cache nothing: a scene set-up fault, answered with the origin.
    if (m_Points.empty()) {
        Log::Error("Route has no cached waypoints");
        return Vector3::zero();
    }
    int segment = NoSegment;
    return PositionOnSegment(Wrap(dist), segment);
}

RoutePoint CircuitPath::GetRoutePoint(float dist) const {
    if (m_Points.empty()) {
        const Vector3 origin = GetRoutePosition(dist);
        return RoutePoint(origin, (GetRoutePosition(dist + DirectionLookAhead) - origin).normalized());
    }
    // The look-ahead point nearly always lies on the same segment: try that one first.
    int segment = NoSegment;
    const Vector3 position = PositionOnSegment(Wrap(dist), segment);
    const Vector3 ahead = PositionOnSegment(Wrap(dist + DirectionLookAhead), segment);
    return RoutePoint(position, (ahead - position).normalized());
}

Vector3 CircuitPath::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                float i) {
    return (p1 * 2.0f + (p2 - p0) * i + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (i * i) +
            (-p0 + p1 * 3.0f - p2 * 3.0f + p3) * (i * i * i)) *
           0.5f;
}
