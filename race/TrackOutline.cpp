/*
 * Turns a route into a flat outline for drawing: samples it at even distances, lays the ground
 * plane onto x and y, then shifts and scales the points. Raw waypoints are first made into a
 * smoothed path and go through the same steps.
 */
#include "race/TrackOutline.h"

#include "race/CircuitPath.h"

#include <algorithm>
#include <cmath>
#include <optional>

std::vector<Vector3> TrackOutline::Build(const CircuitPath& route, float pathStep, float maxRadius) {
    std::vector<Vector3> points;
    const float length = route.Length();
    // Written as negations so that NaN is rejected along with zero and negative values.
    if (!(pathStep > 0) || !(length > 0)) return points;
    // A 1000 m route with a 30 m step gives 33 points, at 0 to 960 m; a route shorter than one
    // step gives none.
    const auto count = static_cast<std::size_t>(std::floor(length / pathStep));
    points.reserve(count);
    CircuitPath::Cursor cursor;
    for (std::size_t i = 0; i < count; ++i) {
        const float distance = static_cast<float>(i) * pathStep;
        if (distance >= length) break;
        const Vector3 world = route.GetRoutePosition(distance, cursor);
        // World height moves to z, leaving x and y for the drawing.
        points.emplace_back(world.x, world.z, world.y);
    }
    if (points.empty()) return points;

    float extent = 0;
    Vector3 corner(points.front().x, points.front().y, 0);
    for (const Vector3& p : points) {
        // Extent is measured from the origin, before the shift: with x from 100 to 400 as the
        // largest coordinate and a maxRadius of 200 the scale is 0.5, and x = 400 ends at (400 -
        // 100) * 0.5 = 150.
        extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
        corner.x = std::min(corner.x, p.x);
        corner.y = std::min(corner.y, p.y);
    }
    // A route that never leaves the origin has nothing to scale; it stays a point.
    const float scale = extent > 0 ? maxRadius / extent : 0.0f;
    for (Vector3& p : points)
        p = (p - corner) * scale;
    return points;
}

std::vector<Vector3> TrackOutline::FromWaypoints(const std::vector<Vector3>& waypoints, float pathStep,
                                                 float maxRadius) {
    CircuitPath path;
    path.SetSmoothRoute(true);
    path.CachePositionsAndDistances(std::vector<std::optional<Vector3>>(waypoints.begin(), waypoints.end()));
    return Build(path, pathStep, maxRadius);
}
