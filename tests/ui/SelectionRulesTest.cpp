// The rules behind the track and car windows that need no widget: the select button's three lock
// states, the gauges' scale over the mode's cars, and the paint swatches.
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/RegimeSettings.h"
#include "engine/core/Log.h"
#include "playerdata/PlayerProfile.h"
#include "playerdata/Unlocks.h"
#include "tests/playerdata/PlayerDataFixture.h"
#include "ui/CarParamsRange.h"
#include "ui/ColorSwatchRules.h"
#include "ui/ShopLockState.h"

#include <gtest/gtest.h>

namespace {

// Checks the rules directly by their return values, with no window or canvas. The lock tests
// change the saved profile and ask ShopLockViewOf again, since a view describes the moment it was
// made. The gauge test compares ratios with the mode's own cars, and the swatch test feeds counts
// and indices at and beyond their limits.
class ShopLockTest : public PlayerDataTest {};

TEST_F(ShopLockTest, FreeBoughtPricedAndTrackLockedItemsShowTheirState) {
    ASSERT_EQ(B::LoadError(), "");
    StartGame();
    const auto mode = B::Assets().Find<GameBalance::RegimeSettings>("RaceRegime");
    const auto needed = std::make_shared<GameBalance::TrackPreset>(
        "Downtown", "", "", "", 1, 0, AssetRef<GameBalance::RegimeSettings>(mode), 1000, UnlockType::Unlocked,
        0, AssetRef<GameBalance::TrackPreset>());
    needed->SetAssetName("Downtown");
    const auto free = Track("Free");
    const auto priced = Track("Priced", UnlockType::UnlockByMoney, 1500);
    // Has no price; what opens it is the completion of the track passed last.
    const auto locked = Track("Locked", UnlockType::UnlockByTrackComleted, 0, needed);

    EXPECT_EQ(ShopLockViewOf(*free).state, ShopLock::Unlocked);
    EXPECT_FALSE(ShopLockViewOf(*free).showLocked);

    // Too little money: the price shows and the button cannot be pressed.
    ASSERT_TRUE(PlayerProfile::SetMoney(1400));
    ShopLockView view = ShopLockViewOf(*priced);
    EXPECT_EQ(view.state, ShopLock::MoneyLock);
    EXPECT_TRUE(view.showLocked && view.showPrice && !view.showCompleteTrack);
    EXPECT_EQ(view.priceText, "$1500");
    EXPECT_FALSE(view.interactable);
    // Enough money: the same button buys it; bought, it shows as unlocked.
    ASSERT_TRUE(PlayerProfile::SetMoney(1500));
    // The limit is inclusive: 1400 was too little for 1500, exactly 1500 is enough, and the
    // purchase leaves 0.
    EXPECT_TRUE(ShopLockViewOf(*priced).interactable);
    ASSERT_TRUE(Unlocks::TryUnlock(*priced));
    EXPECT_EQ(ShopLockViewOf(*priced).state, ShopLock::Unlocked);
    EXPECT_EQ(PlayerProfile::Money(), 0);

    view = ShopLockViewOf(*locked);
    EXPECT_EQ(view.state, ShopLock::TrackLock);
    EXPECT_TRUE(view.showLocked && view.showCompleteTrack && !view.showPrice);
    // Made of the needed track's name and its mode.
    EXPECT_EQ(view.completeTrackText, "Downtown: Race");
    EXPECT_FALSE(view.interactable);
    PlayerProfile::SetTrackAsComplited(*needed);
    // Recording the needed track as completed is enough: no TryUnlock call comes between, so the
    // state follows from the profile.
    EXPECT_EQ(ShopLockViewOf(*locked).state, ShopLock::Unlocked);
}

TEST(CarParamsRange, GaugesReadTheCarOverTheModesLargestAndStartAtHalfTheSmallestsShare) {
    ASSERT_EQ(B::LoadError(), "");
    const auto& cars = B::Assets().Find<GameBalance::RegimeSettings>("RaceRegime")->AvailableCars();
    const CarParamsRange range = CarParamsRange::Over(cars);
    ASSERT_TRUE(range.IsComputed());
    float maxRatio = 0;
    for (const auto& car : cars) {
        const CarStats r = range.Ratios(*car);
        for (float v : {r.power, r.control, r.mass}) {
            EXPECT_GT(v, 0);
            EXPECT_LE(v, 1);
            // Each ratio is a car's value over the largest in the list, so none passes 1 and the
            // car that holds a maximum reaches it exactly.
            maxRatio = std::max(maxRatio, v);
        }
        const CarStats s = CarStats::Of(*car);
        EXPECT_EQ(s.power, car->CarPrefab().CarConfig.MaxMotorTorque);
        EXPECT_EQ(s.mass, car->CarPrefab().Mass);
    }
    EXPECT_EQ(maxRatio, 1);
    const CarStats low = range.SliderMin();
    // With a smallest power of 200 and a largest of 800, the weakest car reads 0.25 and the gauge
    // starts at 0.125, so even that car shows some bar.
    EXPECT_FLOAT_EQ(low.power, range.min.power / range.max.power * 0.5f);
    EXPECT_FLOAT_EQ(low.mass, range.min.mass / range.max.mass * 0.5f);
    // An empty list has no largest value to divide by, so the range reports itself as not
    // computed.
    EXPECT_FALSE(CarParamsRange::Over({}).IsComputed());
}

class SwatchTest : public PlayerDataTest {};

TEST_F(SwatchTest, AListLongerThanTheWindowIsCutWithTheErrorAndASavedIndexPicksItsSwatch) {
    // Nine colours against a window of seven: the count is cut to 7 and an error is logged.
    std::vector<CarColorPreset> colors(9, CarColorPreset(Color(1, 0, 0, 1), 0.5f, ""));
    const auto car = Car("Van", colors);
    LogCapture log;
    EXPECT_EQ(ColorSwatchRules::ShownCount(*car, 7), 7);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "In carPreset(Van) Available colors are greater than the maximum "
                             "count (Max count is 7)"));
    // Cleared so that the next check counts only errors from a list that fits exactly.
    log.Clear();
    EXPECT_EQ(ColorSwatchRules::ShownCount(*car, 9), 9);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    struct Case {
        // An index inside the shown swatches is kept; 8 of 7 and -1 fall back to the first. With
        // nothing shown the answer is still 0, so it does not prove that a swatch exists.
        int saved, shown, selected;
    } cases[] = {{0, 7, 0}, {3, 7, 3}, {8, 7, 0}, {-1, 7, 0}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ColorSwatchRules::SelectedIndex(c.saved, c.shown), c.selected) << c.saved;
    // A swatch's step is its size plus the gap, 40 + 64 = 104, so index 2 lies at -120 + 208 = 88.
    EXPECT_FLOAT_EQ(ColorSwatchRules::SwatchX(-120, 40, 64, 2), -120 + 2 * 104);
}

} // namespace
