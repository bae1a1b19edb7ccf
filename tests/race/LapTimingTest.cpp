// Lap clocks and the forced-finish estimate.
#include "race/LapTiming.h"
#include "race/ForceFinishEstimate.h"

#include <gtest/gtest.h>

TEST(LapTiming, FirstLapSetsTheBestAndOnlyFasterLapsReplaceIt) {
    LapTiming timing;
    timing.StartRace(10);
    timing.Step(70, true);
    timing.FinishLap(1, 70); // 60 s
    EXPECT_FLOAT_EQ(timing.BestLapTime(), 60);
    timing.Step(131.5f, true);
    timing.FinishLap(2, 131.5f); // 61.5 s
    EXPECT_FLOAT_EQ(timing.BestLapTime(), 60);
    timing.Step(186.5f, true);
    timing.FinishLap(3, 186.5f); // 55 s
    EXPECT_FLOAT_EQ(timing.BestLapTime(), 55);
    EXPECT_FLOAT_EQ(timing.TotalRaceTime(), 176.5f);
}

// With false passed to Step the lap clock still runs locally, but the total stays as SetRaceTime
// left it.
TEST(LapTiming, RemoteCarsTotalComesOnlyFromItsOwner) {
    LapTiming timing;
    timing.StartRace(0);
    timing.Step(30, false);
    EXPECT_FLOAT_EQ(timing.CurrentLapTime(), 30);
    EXPECT_EQ(timing.TotalRaceTime(), 0);
    timing.SetRaceTime(95);
    timing.Step(40, false);
    EXPECT_FLOAT_EQ(timing.TotalRaceTime(), 95);
}

TEST(ForceFinishEstimate, AddsTheElapsedValueScaledByTheMissingShare) {
    struct Case {
        float value, covered, expected;
    } cases[] = {{120, 0.75f, 150}, {100, 0.5f, 150}, {100, 0, 200}, {100, 1, 100}};
    const float lap = 800;
    const int laps = 3;
    // The share missing is added on top: covering 1800 of 2400 m in 120 gives 120 + 120 x 0.25 =
    // 150.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ForceFinishEstimate(c.value, c.covered * lap * laps, lap, laps), c.expected);
}
