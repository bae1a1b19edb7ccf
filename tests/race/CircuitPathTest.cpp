// The route: wrapping lookups, the closing segment, straight and smoothed segments.
#include "race/CircuitPath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An open "U": the last waypoint lies 30 m away from the first, so the closing segment is long.
CircuitPath MakeU(bool smooth) {
    CircuitPath path;
    path.SetSmoothRoute(smooth);
    path.CachePositionsAndDistances(
        {Vector3(0, 0, 0), Vector3(0, 0, 100), Vector3(30, 0, 100), Vector3(30, 0, 0)});
    return path;
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST(CircuitPath, DistancesRunAlongTheChainAndTheClosingSegmentAddsNothing) {
    CircuitPath path = MakeU(false);
    EXPECT_EQ(path.Distances(), (std::vector<float>{0, 100, 130, 230}));
    EXPECT_FLOAT_EQ(path.Length(), 230);
}

TEST(CircuitPath, LookupsWrapAtZeroLengthAndBelowZero) {
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "straight");
        CircuitPath path = MakeU(smooth);
        ExpectNear(path.GetRoutePosition(0), Vector3(0, 0, 0));
        ExpectNear(path.GetRoutePosition(path.Length()), Vector3(0, 0, 0));
        ExpectNear(path.GetRoutePosition(2 * path.Length()), Vector3(0, 0, 0));
    }
    // 1 m before the end of the chain, on the last segment (straight so the point is exact).
    ExpectNear(MakeU(false).GetRoutePosition(-1), Vector3(30, 0, 1));
}

TEST(CircuitPath, JumpsFromTheLastWaypointToTheFirstAtTheWrap) {
    CircuitPath path = MakeU(false);
    ExpectNear(path.GetRoutePosition(path.Length() - 0.001f), Vector3(30, 0, 0.001f));
    ExpectNear(path.GetRoutePosition(path.Length() + 0.001f), Vector3(0, 0, 0.001f));
    // The direction just before the wrap already looks at the start of the route.
    RoutePoint point = path.GetRoutePoint(path.Length() - 0.05f);
    EXPECT_LT(point.direction.x, -0.9f);
}

TEST(CircuitPath, StraightSegmentHalfwayByChordIsTheMidpoint) {
    CircuitPath path = MakeU(false);
    ExpectNear(path.GetRoutePosition(50), Vector3(0, 0, 50));
    ExpectNear(path.GetRoutePosition(115), Vector3(15, 0, 100));
    RoutePoint point = path.GetRoutePoint(50);
    ExpectNear(point.direction, Vector3(0, 0, 1));
}

TEST(CircuitPath, SmoothRoutePassesThroughWaypointsAndBendsBetweenThem) {
    CircuitPath path = MakeU(true);
    ExpectNear(path.GetRoutePosition(100), Vector3(0, 0, 100));
    ExpectNear(path.GetRoutePosition(130), Vector3(30, 0, 100));
    // Halfway along the top the curve rises above the chord (the spline overshoots the corner).
    EXPECT_GT(path.GetRoutePosition(115).z, 100.0f);
}

TEST(CircuitPath, CatmullRomMeetsItsInnerPoints) {
    const Vector3 p0(-1, 0, 0), p1(0, 0, 0), p2(1, 2, 0), p3(3, 0, 1);
    ExpectNear(CircuitPath::CatmullRom(p0, p1, p2, p3, 0), p1);
    ExpectNear(CircuitPath::CatmullRom(p0, p1, p2, p3, 1), p2);
}

TEST(CircuitPath, MissingWaypointDropsThePointsThatTouchIt) {
    CircuitPath path;
    path.SetSmoothRoute(false);
    path.CachePositionsAndDistances({Vector3(0, 0, 0), std::nullopt, Vector3(0, 0, 20), Vector3(0, 0, 30)});
    // Pairs (0,1) and (1,2) touch the gap: only waypoints 2 and 3 are cached.
    EXPECT_EQ(path.Points().size(), 2u);
    // Lookups stay inside the cache instead of reading past it.
    ExpectNear(path.GetRoutePosition(5), Vector3(0, 0, 25));
}

TEST(CircuitPath, ACursorGivesTheAnswersOfAFreshLookup) {
    // A ring of unevenly spaced waypoints, so segments differ in length.
    std::vector<std::optional<Vector3>> ring;
    for (int k = 0; k < 24; ++k) {
        const float angle = static_cast<float>(k) * 0.26f + (k % 3 == 0 ? 0.05f : 0.0f);
        ring.emplace_back(Vector3(50 * std::cos(angle), 0, 50 * std::sin(angle)));
    }
    for (bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "smooth" : "straight");
        CircuitPath path;
        path.SetSmoothRoute(smooth);
        path.CachePositionsAndDistances(ring);
        const float length = path.Length();
        std::vector<float> walk;
        for (float d = length - 6; d < length + 6; d += 0.5f) // on across the wrap
            walk.push_back(d);
        for (float d = length + 6; d > length - 20; d -= 1.5f) // backwards over it again
            walk.push_back(d);
        for (float d : {length * 0.5f, 3.0f, -2.0f, 3 * length + 1, 0.0f, length}) // jumps, both ways
            walk.push_back(d);
        CircuitPath::Cursor cursor;
        for (float d : walk) {
            SCOPED_TRACE(d);
            const RoutePoint fresh = path.GetRoutePoint(d);
            const RoutePoint kept = path.GetRoutePoint(d, cursor);
            EXPECT_EQ(kept.position, fresh.position);
            EXPECT_EQ(kept.direction, fresh.direction);
        }
    }
}
