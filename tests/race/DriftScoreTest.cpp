// Drift scoring with the default drift record and 0.02 s physics steps, following the worked example:
// a 45 degree slide at 20 m/s is worth 20 points a step.
#include "race/DriftScore.h"

#include "balance/DriftRegimeSettings.h"

#include <gtest/gtest.h>

namespace {

constexpr float Step = 0.02f; // physics step, s

DriftSample Slide(float angle, float speed = 20) {
    return DriftSample{angle, speed, true};
}

struct DriftFixture : ::testing::Test {
    GameBalance::DriftRegimeSettings settings; // defaults: wait 1 s, 10..90 degrees, 20 km/h, 100 per metre
    DriftScore score;
    void Run(const DriftSample& sample, int steps) {
        for (int i = 0; i < steps; ++i)
            score.Step(sample, settings, Step);
    }
    // Brings the car into a drift (52 steps), as in the worked example.
    void StartDrift(float angle = 45) {
        Run(Slide(angle), 52);
        ASSERT_TRUE(score.InDrift());
    }
};

} // namespace

TEST_F(DriftFixture, WorkedExampleStepByStep) {
    int totalChanges = 0;
    float totalSeen = -1, currentSeen = -1, bestSeen = -1;
    score.TotalScoreChanged.Add(this, [&] {
        ++totalChanges;
        totalSeen = score.TotalScore();
        currentSeen = score.CurrentScore();
        bestSeen = score.BestScore();
    });

    // Becoming a drift: the timer is just under 1 s after 50 steps, 1.02 after 51, the drift starts at 52.
    Run(Slide(45), 50);
    EXPECT_LT(score.Timer(), 1.0f);
    EXPECT_GT(score.Timer(), 0.99f);
    EXPECT_FALSE(score.InDrift());
    Run(Slide(45), 1);
    EXPECT_NEAR(score.Timer(), 1.02f, 1e-4f);
    EXPECT_NEAR(score.DriftTimeProcent(), 1.02f, 1e-4f);
    EXPECT_FALSE(score.InDrift());
    Run(Slide(45), 1);
    EXPECT_TRUE(score.InDrift());
    EXPECT_EQ(score.CurrentScore(), 0); // no points in the step that starts the drift
    EXPECT_EQ(score.DriftDirection(), 1);

    // 20 points per scoring step; the multiplier rises at the 101st step (2020 > 2000).
    Run(Slide(45), 1);
    EXPECT_NEAR(score.CurrentScore(), 20, 1e-3f);
    EXPECT_EQ(score.DriftTimeProcent(), 1);
    Run(Slide(45), 99);
    EXPECT_EQ(score.CurrentMultiplier(), 1);
    EXPECT_NEAR(score.CurrentMultiplierScore(), 2000, 0.05f);
    Run(Slide(45), 1);
    EXPECT_EQ(score.CurrentMultiplier(), 2);
    EXPECT_EQ(score.CurrentMultiplierScore(), 0);
    EXPECT_NEAR(score.CurrentScore(), 2020, 0.1f);
    Run(Slide(45), 1);
    EXPECT_NEAR(score.CurrentScore(), 2060, 0.1f); // 40 points a step now
    const float drift = score.CurrentScore();

    // The slide stops: grace for 51 steps, banked at the 52nd.
    Run(Slide(0), 51);
    EXPECT_TRUE(score.InDrift());
    EXPECT_NEAR(score.DriftTimeProcent(), 1 - 1.02f, 1e-4f);
    EXPECT_EQ(score.CurrentScore(), drift);
    EXPECT_EQ(totalChanges, 0);
    Run(Slide(0), 1);
    EXPECT_FALSE(score.InDrift());
    EXPECT_EQ(totalChanges, 1);
    // The event sees the new total before the drift and the best are reset.
    EXPECT_EQ(totalSeen, drift);
    EXPECT_EQ(currentSeen, drift);
    EXPECT_EQ(bestSeen, 0);
    EXPECT_EQ(score.TotalScore(), drift);
    EXPECT_EQ(score.BestScore(), drift);
    EXPECT_EQ(score.CurrentScore(), 0);
    EXPECT_EQ(score.CurrentMultiplier(), 1);
    EXPECT_EQ(score.DriftTimeProcent(), 0);
}

TEST_F(DriftFixture, BoundsAreStrictToStartAndInclusiveToScore) {
    // Exactly the minimum angle or the minimum speed (20 km/h) never starts a drift...
    Run(Slide(10), 200);
    EXPECT_FALSE(score.InDrift());
    Run(Slide(45, 20 / 3.6f), 200);
    EXPECT_FALSE(score.InDrift());
    EXPECT_EQ(score.Timer(), 0);

    // ...but keeps a running one scoring.
    StartDrift();
    Run(Slide(10), 1);
    EXPECT_GT(score.CurrentScore(), 0);
    const float before = score.CurrentScore();
    Run(Slide(45, 20 / 3.6f), 1);
    EXPECT_GT(score.CurrentScore(), before);
}

TEST_F(DriftFixture, MaximumAngleScoresFullBeyondItGraceBegins) {
    StartDrift();
    Run(Slide(90), 1);
    EXPECT_NEAR(score.CurrentScore(), 40, 1e-3f); // angle factor 1: 0.4 m x 100
    Run(Slide(91), 1);
    EXPECT_NEAR(score.CurrentScore(), 40, 1e-3f);
    EXPECT_GT(score.Timer(), 0);
    EXPECT_LT(score.DriftTimeProcent(), 1);
}

TEST_F(DriftFixture, NoPointsBehindBestProgressThenBankedAfterGrace) {
    StartDrift();
    Run(Slide(45), 10);
    const float drift = score.CurrentScore();
    DriftSample backwards = Slide(45);
    backwards.NeedCalcelateDriftPoint = false;
    Run(backwards, 51);
    EXPECT_EQ(score.CurrentScore(), drift);
    Run(backwards, 1);
    EXPECT_EQ(score.TotalScore(), drift);
}

TEST_F(DriftFixture, DroppingLosesOnlyTheDriftInProgress) {
    StartDrift();
    Run(Slide(45), 10);
    Run(Slide(0), 52);
    const float banked = score.TotalScore();
    StartDrift();
    Run(Slide(45), 120);
    ASSERT_EQ(score.CurrentMultiplier(), 2);
    score.DropDrift();
    EXPECT_EQ(score.CurrentScore(), 0);
    EXPECT_EQ(score.CurrentMultiplier(), 1);
    EXPECT_FALSE(score.InDrift());
    EXPECT_EQ(score.TotalScore(), banked);
    EXPECT_EQ(score.BestScore(), banked);
}

TEST_F(DriftFixture, SwitchingSidesKeepsMultiplierButRestartsItsProgress) {
    StartDrift();
    Run(Slide(45), 120); // multiplier 2, some progress towards 3
    const float score0 = score.CurrentScore();
    ASSERT_GT(score.CurrentMultiplierScore(), 0);
    Run(Slide(-45), 1);
    EXPECT_EQ(score.DriftDirection(), -1);
    EXPECT_EQ(score.CurrentMultiplier(), 2);
    EXPECT_EQ(score.CurrentMultiplierScore(), 0);
    EXPECT_NEAR(score.CurrentScore(), score0 + 40, 0.01f);
}

TEST_F(DriftFixture, MultiplierStopsAtItsMaximum) {
    StartDrift(90); // 40 points a step: a multiplier step every 51 scoring steps
    Run(Slide(90), 51 * 6);
    EXPECT_EQ(score.CurrentMultiplier(), 5);
    EXPECT_LT(score.CurrentMultiplierScore(), 2000.01f);
    Run(Slide(90), 51);
    EXPECT_EQ(score.CurrentMultiplier(), 5);
}

TEST_F(DriftFixture, ForceFinishScalesTheTotalAndUpdateScoreRaisesOnlyOnChange) {
    int changes = 0;
    score.TotalScoreChanged.Add(this, [&] { ++changes; });
    score.UpdateScore(10000);
    EXPECT_EQ(changes, 1);
    score.UpdateScore(10000);
    EXPECT_EQ(changes, 1);
    // Half of a 2 x 500 m race covered.
    score.ForceFinish(500, 500, 2);
    EXPECT_FLOAT_EQ(score.TotalScore(), 15000);
    EXPECT_EQ(changes, 2);
}
