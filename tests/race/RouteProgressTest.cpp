// Progress along the route: advancing in half-metre steps, standing behind the start, and the
// wrong-way rule with its 10 m margin.
#include "race/RouteProgress.h"

#include <gtest/gtest.h>

namespace {

constexpr float Step = 0.02f; // physics step, s

// A 100 m square with straight sides; driving starts north along x = 0. Route length 300 m.
CircuitPath MakeSquare() {
    CircuitPath path;
    path.SetSmoothRoute(false);
    path.CachePositionsAndDistances(
        {Vector3(0, 0, 0), Vector3(0, 0, 100), Vector3(100, 0, 100), Vector3(100, 0, 0)});
    return path;
}

struct ProgressFixture : ::testing::Test {
    CircuitPath route = MakeSquare();
    RouteProgress progress;
    void SetUp() override { progress.Start(route); }
    bool At(float z, float speed = 0) { return progress.Update(route, Vector3(0, 0, z), speed, Step); }
};

} // namespace

TEST_F(ProgressFixture, CarBeyondItsPointAdvancesInHalfMetreStepsEvenAtStandstill) {
    struct Case {
        float z, speed, expected;
    } cases[] = {
        {10.2f, 0, 10.5f},  // 0.5 m steps: the first point at or ahead of the car
        {10.2f, 20, 10.5f}, // 20 m/s x 0.02 s = 0.4 m, still the 0.5 m minimum
        {10.2f, 50, 11.0f}, // 50 m/s x 0.02 s = 1 m steps
    };
    for (const Case& c : cases) {
        progress.Start(route);
        EXPECT_TRUE(At(c.z, c.speed));
        EXPECT_FLOAT_EQ(progress.ProgressDistance(), c.expected) << "speed " << c.speed;
        EXPECT_FLOAT_EQ(progress.LastCorrectProgressDistance(), c.expected);
        EXPECT_NEAR(progress.DistanceToProgressPoint(), c.expected - c.z, 1e-4f);
    }
}

TEST_F(ProgressFixture, CarBehindTheStartKeepsZeroAndIsNeverWrongWay) {
    for (float z = -1; z > -60; z -= 1) {
        EXPECT_FALSE(At(z));
        EXPECT_EQ(progress.ProgressDistance(), 0);
        EXPECT_FALSE(progress.IsWrongDirection());
    }
}

TEST_F(ProgressFixture, StandingStillBehindTheProgressPointChangesNothing) {
    At(30);
    const float before = progress.ProgressDistance();
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(At(29.5f));
    EXPECT_EQ(progress.ProgressDistance(), before);
}

TEST_F(ProgressFixture, WrongWayOnlyBeyondTenMetresThenHalfTheGapBack) {
    At(50); // the point sits exactly on the car: distance to it 0
    ASSERT_FLOAT_EQ(progress.ProgressDistance(), 50);
    ASSERT_FLOAT_EQ(progress.DistanceToProgressPoint(), 0);

    At(40); // exactly 10 m back: not yet
    EXPECT_FALSE(progress.IsWrongDirection());
    EXPECT_FLOAT_EQ(progress.ProgressDistance(), 50);

    At(39.9f); // 10.1 m: flagged, point moved back by 5.05 m
    EXPECT_TRUE(progress.IsWrongDirection());
    EXPECT_NEAR(progress.ProgressDistance(), 44.95f, 1e-4f);
    EXPECT_FLOAT_EQ(progress.LastCorrectProgressDistance(), 50);
    EXPECT_FALSE(progress.LastPointIsCorrect());

    At(46); // forwards past the point again clears the flag
    EXPECT_FALSE(progress.IsWrongDirection());
    EXPECT_FLOAT_EQ(progress.LastCorrectProgressDistance(), 50);
}

TEST_F(ProgressFixture, DistanceKeepsGrowingPastTheRouteLength) {
    // Drive the square once and a bit: progress is not wrapped.
    for (float z = 0; z <= 100; z += 0.4f)
        At(z, 20);
    for (float x = 0; x <= 100; x += 0.4f)
        progress.Update(route, Vector3(x, 0, 100), 20, Step);
    for (float z = 100; z >= 0; z -= 0.4f)
        progress.Update(route, Vector3(100, 0, z), 20, Step);
    for (float x = 100; x >= 0; x -= 0.4f)
        progress.Update(route, Vector3(x, 0, 0), 20, Step);
    At(5, 20);
    EXPECT_GT(progress.ProgressDistance(), route.Length());
    EXPECT_NEAR(progress.ProgressDistance(), route.Length() + 5, 1.0f);
    EXPECT_FALSE(progress.IsWrongDirection());
}
