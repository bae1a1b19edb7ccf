// The end-of-race money: place shares of the first-place money, drift points on top, whole hundreds,
// and a balance near the integer limit that stops there instead of wrapping round.
#include "race/EndGameReward.h"

#include "playerdata/PlayerProfile.h"
#include "tests/playerdata/PlayerDataFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(EndGameReward, SixCarsWithAThousandForTheWinnerPayByPlace) {
    const int bases[] = {1000, 857, 714, 571, 429, 286};
    const int paid[] = {1000, 900, 700, 600, 400, 300};
    for (int place = 0; place < 6; ++place) {
        SCOPED_TRACE(place + 1);
        EXPECT_EQ(EndGameReward::PlaceMoney(place, 6, 1000), bases[place]);
        EXPECT_EQ(EndGameReward::RaceReward(place, 6, 1000), paid[place]);
    }
}

TEST(EndGameReward, RoundingGoesToTheNearestWithHalvesToEven) {
    struct Case {
        long long money, hundreds;
    } cases[] = {{250, 200},   {350, 400},   {249, 200}, {1049, 1000},
                 {1050, 1000}, {1150, 1200}, {0, 0},     {49, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(EndGameReward::InHundreds(c.money), c.hundreds) << c.money;
    // Three of four cars and 1000 is exactly 750: a half of a hundred stays a half.
    EXPECT_EQ(EndGameReward::PlaceMoney(1, 3, 1000), 750);
    EXPECT_EQ(EndGameReward::RaceReward(1, 3, 1000), 800);
}

TEST(EndGameReward, ALoneDriftAddsItsPointMoneyBeforeRounding) {
    // 1000 + 12345 × 0.004 (49) = 1049, paid as 1000; 1000 + 62 = 1062 also 1000; 1000 + 150 = 1200.
    EXPECT_EQ(EndGameReward::DriftReward(0, 1, 1000, 12345, 0.004f), 1000);
    EXPECT_EQ(EndGameReward::DriftReward(0, 1, 1000, 37500, 0.004f), 1200);
    EXPECT_EQ(EndGameReward::DriftReward(1, 2, 1000, 0, 0.004f), 700); // 667 -> 700
}

TEST(EndGameReward, AHugePrizeIsCappedAtWhatABalanceHolds) {
    EXPECT_EQ(EndGameReward::RaceReward(0, 1, 1e12f), std::numeric_limits<int>::max());
}

class EndGamePayTest : public PlayerDataTest {};

TEST_F(EndGamePayTest, ABalanceNearTheLimitStopsAtTheLimitAndIsSaved) {
    StartGame();
    const int max = std::numeric_limits<int>::max();
    ASSERT_TRUE(PlayerProfile::SetMoney(max - 50));
    EXPECT_TRUE(EndGameReward::Pay(1000));
    EXPECT_EQ(PlayerProfile::Money(), max);
    EXPECT_TRUE(EndGameReward::Pay(1000)); // the doubled reward: still the limit, never a debt
    EXPECT_EQ(PlayerProfile::Money(), max);
    EXPECT_EQ(StoredRecord()["coins"], max);
}

} // namespace
