// The track window's outline: sampled every step along the route, laid flat, its lowest corner moved to
// the origin and scaled by the largest coordinate of the flat points, as the designers' lines expect.
#include "race/TrackOutline.h"

#include "race/CircuitPath.h"

#include <gtest/gtest.h>

namespace {

// A 100 m square of straight sides, away from the origin and 2 m up; the last waypoint closes it.
CircuitPath Square() {
    CircuitPath path;
    path.SetSmoothRoute(false);
    path.CachePositionsAndDistances({Vector3(50, 2, 30), Vector3(150, 2, 30), Vector3(150, 2, 130),
                                     Vector3(50, 2, 130), Vector3(50, 2, 30)});
    return path;
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(TrackOutline, FlatPointsFromTheLowestCornerScaledByTheLargestCoordinate) {
    const std::vector<Vector3> line = TrackOutline::Build(Square(), 10, 1.5f);
    ASSERT_EQ(line.size(), 40u);
    // The largest |x| or |y| of the flat points is 150 (the far side), so the scale is 1.5 / 150.
    ExpectNear(line[0], Vector3(0, 0, 0.02f));    // world (50, 2, 30)
    ExpectNear(line[1], Vector3(0.1f, 0, 0.02f)); // 10 m along x
    ExpectNear(line[20], Vector3(1, 1, 0.02f));   // the far corner (150, 2, 130)
    ExpectNear(line[30], Vector3(0, 1, 0.02f));
}

TEST(TrackOutline, ThePointCountIsTheWholeStepsInTheLengthAndNoRouteGivesNoLine) {
    EXPECT_EQ(TrackOutline::Build(Square(), 30, 1.5f).size(), 13u); // 400 / 30
    EXPECT_EQ(TrackOutline::Build(Square(), 400, 1.5f).size(), 1u);
    EXPECT_TRUE(TrackOutline::Build(Square(), 0, 1.5f).empty());
    EXPECT_TRUE(TrackOutline::Build(CircuitPath(), 10, 1.5f).empty());
}

} // namespace
