// B loads the root asset on first use, once: later calls never look it up again.
// The only test in this binary that touches B (ctest runs each test in its own process anyway).
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "tests/balance/BalanceFixture.h"

#include <gtest/gtest.h>

TEST(B, LoadsSettingsOnFirstUseAndNeverAgain) {
    BalanceFixture fixture;
    ASSERT_TRUE(B::SetAssetsFolder(fixture.Write()));

    GameBalance::GameSettings* first = &B::GameSettings();
    std::filesystem::remove_all(fixture.Folder); // a second lookup would now fail
    GameBalance::GameSettings* second = &B::GameSettings();
    EXPECT_EQ(first, second);
    EXPECT_EQ(B::LoadError(), "");
    EXPECT_EQ(B::GameSettings().Tracks().size(), 3u);

    EXPECT_FALSE(B::SetAssetsFolder("/elsewhere")) << "the folder cannot change once loaded";
    EXPECT_EQ(B::AssetsFolder(), fixture.Folder);
    EXPECT_FLOAT_EQ(B::SpeedInHourMultiplier, 3.6f);
}
