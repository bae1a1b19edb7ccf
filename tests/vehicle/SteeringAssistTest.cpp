// Steering maths and the drift assists: direction, steer limit, counter-steer and the yaw-rate limit.
#include "vehicle/SteeringAssist.h"
#include "balance/CarDriftConfig.h"

#include <gtest/gtest.h>

using namespace SteeringAssist;

TEST(SteeringAssist, DirectionAtTheBoundaries) {
    struct Case {
        float speed, angle;
        int expected;
    } cases[] = {
        {0.99f, 0, 0}, {1.0f, 0, 1}, {1.0f, 179, -1}, {5, 89.9f, 1},
        {5, 90, -1},   {5, -90, -1}, {5, -89.9f, 1},
    };
    for (auto k : cases)
        EXPECT_EQ(CarDirection(k.speed, k.angle), k.expected) << k.speed << " " << k.angle;
}

TEST(SteeringAssist, VelocityAngleIsPositiveToTheRightOfTheNose) {
    EXPECT_NEAR(VelocityAngle(Vector3::forward(), {1, 0, 1}), 45, 1e-3f);
    EXPECT_NEAR(VelocityAngle(Vector3::forward(), {-1, 0, 0}), -90, 1e-3f);
    EXPECT_EQ(VelocityAngle(Vector3::forward(), Vector3::zero()), 0);
}

TEST(SteeringAssist, SteerTargetShrinksWithSpeed) {
    CarDriftConfig d;
    EXPECT_FLOAT_EQ(SteerTarget(1, 25, 0, d), 25);
    EXPECT_FLOAT_EQ(SteerTarget(-1, 25, 125, d), -12.5f);
    EXPECT_FLOAT_EQ(SteerTarget(1, 25, 300, d), 25 * 0.05f);
    d.EnableSteerAngleMultiplier = false;
    EXPECT_FLOAT_EQ(SteerTarget(1, 25, 300, d), 25);
}

TEST(SteeringAssist, HelpIsOffAtExactlyTheMinimumSpeedAndWhenNotGoingForwards) {
    CarDriftConfig d;
    EXPECT_FALSE(HelpOn(d.MinSpeedForSteerHelp, 1, d));
    EXPECT_TRUE(HelpOn(d.MinSpeedForSteerHelp + 0.01f, 1, d));
    EXPECT_FALSE(HelpOn(100, -1, d));
    EXPECT_FALSE(HelpOn(100, 0, d));
}

TEST(SteeringAssist, FrontWheelsNeverPassLockPlusTen) {
    CarDriftConfig d;
    d.HelpSteerPower = 5; // an assist far larger than the lock
    EXPECT_FLOAT_EQ(FrontWheelSteer(25, 60, true, 25, d), 35);
    EXPECT_FLOAT_EQ(FrontWheelSteer(-25, -60, true, 25, d), -35);
    EXPECT_FLOAT_EQ(FrontWheelSteer(10, 60, false, 25, d), 10);
    d.HelpSteerPower = 0.1f;
    EXPECT_FLOAT_EQ(FrontWheelSteer(0, 30, true, 25, d), 3); // counter-steer toward the slide
}

TEST(SteeringAssist, YawRateIsLimitedByTheSlideAngle) {
    CarDriftConfig d; // limit 4 rad/s straight, 0.5 rad/s at 90°
    struct Case {
        float yaw, angle, steer, expected;
    } cases[] = {
        {10, 0, 0, 4},                                       // driving straight, not steering: still clamped
        {-10, 45, 0, -2.25f},                                // half-way along the line
        {1, 45, 0, 1},                                       // inside the limit, no steering: unchanged
        {0, 45, 10, 45.0f / 90 * 10 * 0.1f * 0.02f},         // counter-steering toward the slide
        {0, 30, -10, (1 - 30.0f / 90) * 0.1f * -10 * 0.02f}, // steering into the turn
    };
    for (auto k : cases)
        EXPECT_NEAR(AssistedYawRate(k.yaw, k.angle, k.steer, 0.02f, d), k.expected, 1e-5f) << k.angle;
}

TEST(SteeringAssist, BeyondTheHelpAngleTheLineExtrapolatesButNeverFlipsTheYaw) {
    CarDriftConfig d;
    d.MaxAngularVelocityHelpAngle = 60;
    // k = 1.1: (1 - k) < 0 so steering into the turn pushes back, and the limit is below 0.5.
    float k = 66.0f / 60;
    float limit = 4 + k * (0.5f - 4);
    EXPECT_NEAR(AssistedYawRate(0.1f, 66, -20, 0.02f, d), 0.1f + (1 - k) * 0.1f * -20 * 0.02f, 1e-5f);
    EXPECT_NEAR(AssistedYawRate(-3, 66, 0, 0.02f, d), -limit, 1e-5f);
    // Far enough out the line passes zero: the yaw is held at zero rather than thrown the other way.
    EXPECT_EQ(AssistedYawRate(-2, 89, 0, 0.02f, d), 0);
}
