// A race with its HUD, headless: the lap counter, the times, the speed and the ranking follow the race;
// the texts change on the refresh rhythm only; the pause menu stops the race clock and continue resumes it.
#include "engine/core/Time.h"
#include "tests/ui/RaceHudFixture.h"

#include <gtest/gtest.h>

namespace {

using RaceHud = RaceHudFixture;

TEST_F(RaceHud, TheLapCounterTimesSpeedAndRankingFollowTheRace) {
    RunUntilStarted();
    Frames(4);
    EXPECT_EQ(TextOf("Lap"), "1/5");
    const std::string startTime = TextOf("TotalRaceTime");
    std::vector<RaceRatingPlayerUI*> rows = FindObjectsOfType<RaceRatingPlayerUI>();
    ASSERT_EQ(rows.size(), 6u) << "a row for each of the six cars";
    std::set<std::string> places;
    for (const RaceRatingPlayerUI* row : rows)
        places.insert(row->PositionText->text());
    EXPECT_EQ(places, (std::set<std::string>{"1", "2", "3", "4", "5", "6"}));

    Frames(600);
    EXPECT_NE(TextOf("TotalRaceTime"), startTime);
    EXPECT_NE(TextOf("Speed"), "000") << "ten seconds after the start the car is moving";
    EXPECT_NE(TextOf("Gear"), "0");
    // The counter turns when the first lap is done.
    int frames = 0;
    while (TextOf("Lap") == "1/5" && frames++ < 6000)
        Frame();
    EXPECT_EQ(TextOf("Lap"), "2/5");
    EXPECT_NE(TextOf("BestLapTime"), "00:00:00");
}

TEST_F(RaceHud, TheTextsChangeEveryFourthFrameOnly) {
    RunUntilStarted();
    Frames(30);
    int changes = 0;
    std::string shown = TextOf("TotalRaceTime");
    for (int i = 0; i < 16; ++i) {
        Frame();
        if (TextOf("TotalRaceTime") != shown) ++changes;
        shown = TextOf("TotalRaceTime");
    }
    EXPECT_EQ(changes, 4);
}

TEST_F(RaceHud, PauseStopsTheRaceClockAndContinueResumesIt) {
    RunUntilStarted();
    Frames(120);
    Press(KeyCode::Escape);
    EXPECT_FLOAT_EQ(m_Engine.time().timeScale(), 0);
    const InGameMenu* menu = FindObjectOfType<InGameMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->BlockerImage->activeSelf());
    EXPECT_EQ(EventSystem::current()->selected(), menu->ContinueButton.Get());
    const float paused = Player().TotalRaceTime();
    Frames(120);
    EXPECT_FLOAT_EQ(Player().TotalRaceTime(), paused);
    // Return presses the focused Continue; time runs again once the menu has hidden.
    Press(KeyCode::Return);
    Frames(30);
    EXPECT_FLOAT_EQ(m_Engine.time().timeScale(), 1);
    EXPECT_FALSE(menu->BlockerImage->activeSelf());
    Frames(60);
    EXPECT_GT(Player().TotalRaceTime(), paused + 0.5f);
}

} // namespace
