#include "scenery/RouteMarkers.h"

#include <algorithm>
#include <cmath>

namespace {
// A route needs a few waypoints to be a loop at all.
constexpr int MinWaypoints = 4;
// How much the waypoint spacing may grow or shrink per metre along the road.
constexpr float SpacingSlope = 0.15f;
} // namespace

std::vector<Vector3> RouteMarkers::Waypoints(const RoadPath& path, float startDistance, float spacing,
                                             float maxAngle) {
    // The spacing each ring wants, then relaxed so it changes by at most SpacingSlope per metre: the
    // route's spline overshoots where neighbouring gaps differ much.
    const std::vector<RoadFrame>& rings = path.Rings();
    const size_t n = rings.size();
    const float length = path.Length(), angle = maxAngle * Mathf::Deg2Rad;
    std::vector<float> want(n);
    for (size_t i = 0; i < n; ++i) {
        float k = std::fabs(rings[i].Curvature);
        want[i] = k * spacing > angle ? angle / k : spacing;
    }
    auto gap = [&](size_t i, size_t j) { // metres from ring i forward to ring j
        float d = rings[j % n].Distance - rings[i % n].Distance;
        return d < 0 ? d + length : d;
    };
    for (int round = 0; round < 2; ++round) { // twice round, so the relaxation crosses the loop's start
        for (size_t i = 1; i <= n; ++i)
            want[i % n] = std::min(want[i % n], want[i - 1] + SpacingSlope * gap(i - 1, i));
        for (size_t i = n; i >= 1; --i)
            want[i - 1] = std::min(want[i - 1], want[i % n] + SpacingSlope * gap(i - 1, i));
    }
    auto spacingAt = [&](float centreDistance) {
        float d = centreDistance - std::floor(centreDistance / length) * length;
        auto next = std::lower_bound(rings.begin(), rings.end(), d,
                                     [](const RoadFrame& f, float v) { return f.Distance < v; });
        size_t i = next == rings.begin() ? n - 1 : static_cast<size_t>(next - rings.begin()) - 1;
        return std::min(want[i], want[(i + 1) % n]);
    };

    std::vector<float> at{0};
    while (at.back() < length)
        at.push_back(at.back() + spacingAt(startDistance + at.back()));
    if (at.size() < MinWaypoints + 1) {
        at.clear();
        for (int i = 0; i <= MinWaypoints; ++i)
            at.push_back(length * static_cast<float>(i) / MinWaypoints);
    }
    // Stretch the steps evenly so the last one ends exactly on the start line.
    const float stretch = length / at.back();
    std::vector<Vector3> points;
    points.reserve(at.size());
    for (size_t i = 0; i + 1 < at.size(); ++i)
        points.push_back(path.FrameAt(startDistance + at[i] * stretch).Centre);
    points.push_back(points.front());
    return points;
}

std::vector<GridSlot> RouteMarkers::StartGrid(const RoadPath& path, float startDistance,
                                              const StartGridSettings& grid) {
    std::vector<GridSlot> slots;
    for (int i = 0; i < grid.m_Slots; ++i) {
        int row = i / 2, file = i % 2;
        float behind = grid.m_FirstSlotBehindLine +
                       grid.m_RowSpacing * (static_cast<float>(row) + 0.5f * static_cast<float>(file));
        RoadFrame f = path.FrameAt(startDistance - behind);
        float lateral = file == 0 ? -grid.m_LateralOffset : grid.m_LateralOffset;
        slots.push_back(
            {f.SurfacePoint(lateral) + f.Up * grid.m_SpawnHeight, Quaternion::LookRotation(f.Forward, f.Up)});
    }
    return slots;
}

std::vector<ObstacleBox> RouteMarkers::Obstacles(const RoadPath& path,
                                                 const std::vector<TrackObstacle>& obstacles) {
    std::vector<ObstacleBox> boxes;
    for (const TrackObstacle& o : obstacles) {
        RoadFrame f = path.FrameAt(o.m_Distance);
        Quaternion rotation = Quaternion::LookRotation(f.Forward, f.Up) * Quaternion::Euler(0, o.m_Yaw, 0);
        Vector3 centre = f.SurfacePoint(o.m_Offset) + f.Up * (o.m_Size.y * 0.5f);
        boxes.push_back({{centre, rotation, o.m_Size}, o.m_Tag});
    }
    return boxes;
}
