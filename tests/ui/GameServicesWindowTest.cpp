// The game-services window over the local account: who is signed in, every achievement of the
// identifier table with the unlocked ones lit, the drift leaderboard with the player's row, the best
// drift; signed out it says so and offers the sign-in.
#include "balance/B.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyleSheet.h"
#include "playerdata/PlayerProfile.h"
#include "tests/playerdata/PlayerDataFixture.h"
#include "ui/GameServicesUI.h"

#include <gtest/gtest.h>

namespace {

// Checks the texts the game-services window shows against a small local account with known
// contents. Start prepares the account with a sign-in that succeeds or fails, starts the game and
// builds the window on its own canvas. The tests then change the account or profile where needed,
// call Refresh, and read the rows and labels by name through the two text helpers.
class GameServicesWindowTest : public PlayerDataTest {
protected:
    void SetUp() override {
        ASSERT_EQ(B::LoadError(), "");
        UiStyleSheet::SetCurrent(UiStyleSheet::Load(SKARNIVAL_SOURCE_DIR "/assets/ui-style/Style.json"));
    }
    void TearDown() override { UiStyleSheet::SetCurrent(nullptr); }
    GameServicesUI* Start(bool signInSucceeds) {
        GameServicesSettings settings = Account(signInSucceeds);
        // One leaderboard and two achievements: the keys are the names the game uses, the values
        // the identifiers the account knows. The window lists just the achievements as rows, hence
        // two, with captions such as "First race" for achievement_first_race.
        settings.serviceIds = {{"leaderboard_race_track_drift", "lb"},
                               {"achievement_first_race", "a1"},
                               {"achievement_first_win", "a2"}};
        StartGame(settings);
        Canvas* canvas = UiFactory::CreateScreenCanvas("Menu");
        return GameServicesUI::Create(*canvas->rectTransform(), SKARNIVAL_SOURCE_DIR "/assets/ui");
    }
    static std::string TextOf(const UiLayout& row, const char* name) { return row.Get<Text>(name)->text(); }
    static std::string UiLayoutText(const GameServicesUI& window, const char* name) {
        return TextOf(window.Layout(), name);
    }
};

TEST_F(GameServicesWindowTest, SignedInItListsTheAchievementsAndTheBoard) {
    GameServicesUI* window = Start(true);
    GameServicesScript::AchievementUnlockedByName("achievement_first_race");
    GameServicesScript::AddScoreToLeaderboard("lb", 4200);
    PlayerProfile::SetBestScore(4200);
    // The window was built before the unlock and the scores, so it has to be refreshed to show
    // them.
    window->Refresh();
    ASSERT_EQ(window->AchievementRows().size(), 2u);
    EXPECT_EQ(TextOf(window->AchievementRows()[0], "Caption"), "First race");
    EXPECT_EQ(TextOf(window->AchievementRows()[0], "State"), "UNLOCKED");
    EXPECT_EQ(TextOf(window->AchievementRows()[1], "Caption"), "First win");
    EXPECT_EQ(TextOf(window->AchievementRows()[1], "State"), "LOCKED");
    ASSERT_EQ(window->ScoreRows().size(), 1u);
    EXPECT_EQ(TextOf(window->ScoreRows()[0], "Score"), "4200");
    EXPECT_EQ(UiLayoutText(*window, "BestScoreText"), "YOUR BEST: 4200");
    // Finding the text at position 0 means it starts with it; the name that follows is left open.
    EXPECT_EQ(UiLayoutText(*window, "SignInText").rfind("Signed in as ", 0), 0u);
}

TEST_F(GameServicesWindowTest, SignedOutItSaysSoAndOffersTheSignIn) {
    GameServicesUI* window = Start(false);
    window->Refresh();
    EXPECT_EQ(UiLayoutText(*window, "SignInText"), "Not signed in");
    // The table still holds its entries without a sign-in, but any row shown must be locked.
    for (const UiLayout& row : window->AchievementRows())
        EXPECT_EQ(TextOf(row, "State"), "LOCKED");
    EXPECT_TRUE(window->ScoreRows().empty());
}

} // namespace
