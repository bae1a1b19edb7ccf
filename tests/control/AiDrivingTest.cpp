// The computer driver's rules with the default tuning: where it looks, how fast it wants to go, how it
// throttles, steers, and gets out of a stuck position.
#include "control/AiDriving.h"
#include "control/AiReverseState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
constexpr float Step = 0.02f; // physics step, s
const AiDriving::AiConfig Defaults{};

// A target `degrees` off the nose (positive right), 20 m away, in the car's frame.
Vector3 TargetAt(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    return {20 * std::sin(r), 0, 20 * std::cos(r)};
}
} // namespace

TEST(AiDriving, TargetPointsMoveWithSpeed) {
    struct Case {
        float speed, nearAhead, farAhead;
    } cases[] = {{0, 5, 11}, {20, -9, 23}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(AiDriving::NearTargetDistance(Defaults, 100, c.speed), 100 + c.nearAhead);
        EXPECT_FLOAT_EQ(AiDriving::FarTargetDistance(Defaults, 100, c.speed), 100 + c.farAhead);
    }
}

TEST(AiDriving, TargetSpeedFallsWithTheAngleToTheTarget) {
    struct Case {
        float degrees, speed;
    } cases[] = {{0, 160}, {15, 95}, {-15, 95}, {30, 30}, {60, 30}, {120, 30}};
    for (const Case& c : cases) {
        const float look = AiDriving::LookAngle(Defaults, TargetAt(c.degrees));
        EXPECT_NEAR(AiDriving::TargetSpeed(Defaults, look, false, 0), c.speed, 0.01f)
            << c.degrees << " degrees";
    }
}

TEST(AiDriving, SpeedZoneOverridesTheAngleRuleEvenOnAStraight) {
    EXPECT_EQ(AiDriving::TargetSpeed(Defaults, 0, true, 50), 50);
    EXPECT_EQ(AiDriving::TargetSpeed(Defaults, 30, true, 120), 120);
}

TEST(AiDriving, ThrottleBrakesOnlyInsideABrakingZone) {
    struct Case {
        float target, speed;
        bool needBrake;
        float throttle;
    } cases[] = {
        {95, 100, false, 0}, // 5 km/h too fast: coast
        {95, 100, true, -1}, // ... brake in a braking zone
        {95, 94.5f, false, 0.5f}, {95, 40, false, 1}, {95, 95, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AiDriving::Throttle(Defaults, c.target, c.speed, c.needBrake), c.throttle);
}

TEST(AiDriving, SteeringAimsAtTheTargetAndMovesAtMostFiveLocksPerSecond) {
    EXPECT_NEAR(AiDriving::SteerTarget(TargetAt(12.5f), 25), 0.5f, 1e-4f);
    EXPECT_EQ(AiDriving::SteerTarget(TargetAt(-90), 25), -1);
    EXPECT_NEAR(AiDriving::SteerTowards(Defaults, 0, 1, Step), 0.1f, 1e-6f);
    EXPECT_NEAR(AiDriving::SteerTowards(Defaults, 0.5f, -1, Step), 0.4f, 1e-6f);
    EXPECT_EQ(AiDriving::SteerTowards(Defaults, 0.05f, 0.1f, Step), 0.1f);
}

TEST(AiReverseState, StuckThenReverseThenResetWhenStuckAgainSoon) {
    AiReverseState state;
    float now = 10;
    int steps = 0;
    auto stuckStep = [&] {
        ++steps;
        now += Step;
        return state.ForwardStep(Defaults, 1, 0.5f, Step, now);
    };

    // About 2 s of full throttle at 0.5 km/h, then the reversal starts.
    AiReverseState::StuckAction action;
    while ((action = stuckStep()) == AiReverseState::StuckAction::None)
        ASSERT_LT(steps, 1000);
    EXPECT_EQ(action, AiReverseState::StuckAction::StartReverse);
    EXPECT_NEAR(steps * Step, 2.0f, 2 * Step);
    EXPECT_TRUE(state.Reverse());

    // About 2 s of reversing, then forward again.
    steps = 0;
    while (state.ReverseStep(Defaults, Step, now += Step))
        ++steps;
    EXPECT_NEAR(steps * Step, 2.0f, 2 * Step);
    EXPECT_FALSE(state.Reverse());
    const float reversalEnded = now;

    // Stuck again at once: after the 2 s wait (within 6 s of the reversal's end) the car is reset.
    steps = 0;
    while ((action = stuckStep()) == AiReverseState::StuckAction::None)
        ASSERT_LT(steps, 1000);
    EXPECT_EQ(action, AiReverseState::StuckAction::ResetCar);
    EXPECT_LT(now - reversalEnded, Defaults.BetweenReverceTimeForReset);
    EXPECT_FALSE(state.Reverse());
}

TEST(AiReverseState, MovingOrCoastingIsNotStuck) {
    AiReverseState state;
    struct Case {
        float vertical, speed;
    } cases[] = {{0.1f, 0}, {1, 1.5f}, {0, 0}};
    for (const Case& c : cases) {
        for (int i = 0; i < 500; ++i)
            ASSERT_EQ(state.ForwardStep(Defaults, c.vertical, c.speed, Step, 100.0f + i * Step),
                      AiReverseState::StuckAction::None);
        EXPECT_EQ(state.ReverseTimer(), 0);
    }
}

TEST(AiReverseState, StuckLongAfterTheLastReversalReversesAgain) {
    AiReverseState state;
    float now = 50;
    AiReverseState::StuckAction action;
    while ((action = state.ForwardStep(Defaults, 1, 0, Step, now += Step)) ==
           AiReverseState::StuckAction::None) {
    }
    while (state.ReverseStep(Defaults, Step, now += Step)) {
    }
    now += 10; // drives fine for a while
    while ((action = state.ForwardStep(Defaults, 1, 0, Step, now += Step)) ==
           AiReverseState::StuckAction::None) {
    }
    EXPECT_EQ(action, AiReverseState::StuckAction::StartReverse);
}

TEST(AiReverseState, ACarThatAveragesUnderHalfItsSlowestTargetSpeedFor12SecondsIsPutBack) {
    // With the defaults (MinSpeed 30 km/h) a car must get 50 m farther along the route in 12 s. m of best
    // progress per second: driving on; slowly through a tight turn; grinding along a wall in a jam or
    // beyond it; creeping the wrong way against it; none at all. The wait starts again at each reset
    // and whenever the car has got on far enough.
    struct Case {
        const char* what;
        float perSecond;
        std::vector<float> resetsAt;
    } cases[] = {{"driving on", 10.0f, {}},
                 {"slow", 5.0f, {}},
                 {"grinding", 3.3f, {12, 24, 36, 48, 60}},
                 {"creeping", 0.05f, {12, 24, 36, 48, 60}},
                 {"none", 0.0f, {12, 24, 36, 48, 60}}};
    for (const Case& k : cases) {
        AiReverseState state;
        std::vector<float> resets;
        for (int i = 0; i <= 3000; ++i) {
            const float t = static_cast<float>(i) * Step;
            if (state.NoProgress(Defaults, 300.0f + k.perSecond * t, 20.0f + t)) resets.push_back(t);
        }
        ASSERT_EQ(resets.size(), k.resetsAt.size()) << k.what;
        for (size_t r = 0; r < resets.size(); ++r)
            EXPECT_NEAR(resets[r], k.resetsAt[r], 0.03f) << k.what;
    }
}
