/*
 * Writes through PlayerProfile on a freshly started game, then looks underneath at the preference
 * keys or at the GameData flags. Bought and completed flags go to one of two places: content the
 * record lists keeps them in GameData, while names it does not list fall back to preference keys
 * built from the asset name. StartGame comes first in each test because it creates the GameData
 * component that holds the record. The key strings are the stored format, so a changed key would
 * no longer find values saved under the old one.
 */
#include "engine/core/Log.h"
#include "playerdata/BestResultsTexts.h"
#include "playerdata/PlayerProfile.h"
#include "tests/playerdata/PlayerDataFixture.h"

#include <cctype>

using Profile = PlayerDataTest;

TEST_F(Profile, NicknameIsCreatedOnceInRangeAndAnEmptyWriteIsIgnored) {
    StartGame();
    const std::string first = PlayerProfile::NickName();
    ASSERT_TRUE(first.starts_with("Player ")) << first;
    // The prefix "Player " is 7 characters long, so "Player 42" leaves "42". The checks for a
    // non-empty, all-digit rest come before std::stoi, which throws on text it cannot convert.
    const std::string number = first.substr(7);
    ASSERT_FALSE(number.empty());
    for (char c : number)
        ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << first;
    EXPECT_LE(std::stoi(number), 99998);
    EXPECT_EQ(Storage::Preferences().GetString("nn"), first);
    EXPECT_EQ(PlayerProfile::NickName(), first);

    PlayerProfile::SetNickName("");
    EXPECT_EQ(PlayerProfile::NickName(), first);
    PlayerProfile::SetNickName("Ann");
    EXPECT_EQ(PlayerProfile::NickName(), "Ann");

    // Unlike the nickname, the server token accepts an empty write: "eu" is replaced by "" and the
    // key stays present.
    EXPECT_FALSE(Storage::Preferences().HasKey("st"));
    PlayerProfile::SetServerToken("eu");
    PlayerProfile::SetServerToken("");
    EXPECT_TRUE(Storage::Preferences().HasKey("st"));
    EXPECT_EQ(PlayerProfile::ServerToken(), "");
}

TEST_F(Profile, BestResultsShowDashesUntilABestScoreIsSet) {
    StartGame();
    EXPECT_EQ(PlayerProfile::BestScoreCar(), "--");
    EXPECT_EQ(BestResultsTexts::FromProfile().bestScore, "--: 0");

    PlayerProfile::SetBestScoreCar("F1Car");
    PlayerProfile::SetBestScore(1200);
    PlayerProfile::SetTotalScore(5400);
    // 75.456 s is 1 min 15 s and 45.6 hundredths; the fraction is cut, not rounded, hence
    // "01:15:45".
    PlayerProfile::SetRaceTime(75.456f);
    PlayerProfile::SetTotalDistance(1234.5f);
    BestResultsTexts texts = BestResultsTexts::FromProfile();
    EXPECT_EQ(texts.bestTotalScore, "5400");
    EXPECT_EQ(texts.bestScore, "F1Car: 1200");
    EXPECT_EQ(texts.bestRaceTime, "01:15:45");
    EXPECT_EQ(texts.totalDistance, "1234.5");
}

TEST_F(Profile, CompositeKeysPutTheWordFirstForTimesAndColoursAndTheNameFirstForFlags) {
    StartGame();
    // Neither name is in the record's lists, so the flags set below land in preferences rather
    // than in GameData.
    auto unlisted = Track("MyTrack");
    auto car =
        Car("MyCar", {CarColorPreset(Color(1, 0, 0, 1), 0.5f), CarColorPreset(Color(0, 0, 1, 1), 0.5f)});
    PlayerProfile::SetRaceTimeForTrack(*unlisted, 61.5f);
    PlayerProfile::SetBestLapForTrack(*unlisted, 20.25f);
    // The colour is stored by its position in the car's own list, so the second colour gives 1.
    PlayerProfile::SetCarColor(*car, car->AvailibleColors()[1]);
    PlayerProfile::SetObjectAsBought(*car);
    PlayerProfile::SetTrackAsComplited(*unlisted);

    const PreferenceStore& prefs = Storage::Preferences();
    EXPECT_EQ(prefs.GetFloat("RaceTime_MyTrack"), 61.5f);
    EXPECT_EQ(prefs.GetFloat("LapTime_MyTrack"), 20.25f);
    EXPECT_EQ(prefs.GetInt("cci_MyCar"), 1);
    EXPECT_TRUE(prefs.HasKey("MyCar_Bought"));
    EXPECT_TRUE(prefs.HasKey("MyTrack_Comleted"));
    EXPECT_EQ(PlayerProfile::GetRaceTimeForTrack(*unlisted), 61.5f);
    EXPECT_EQ(PlayerProfile::GetBestLapForTrack(*Track("Other")), 0.0f);
    EXPECT_TRUE(PlayerProfile::ObjectIsBought(*car));
    EXPECT_TRUE(PlayerProfile::TrackIsComplited(*unlisted));
}

TEST_F(Profile, ListedContentKeepsItsFlagsInTheRecordWithCaseSensitiveNames) {
    StartGame();
    auto downtown = Track("Downtown");
    auto kart = Car("Kart");
    PlayerProfile::SetObjectAsBought(*downtown);
    PlayerProfile::SetTrackAsComplited(*downtown);
    PlayerProfile::SetObjectAsBought(*kart);
    EXPECT_FALSE(Storage::Preferences().HasKey("Downtown_Bought"));
    EXPECT_FALSE(Storage::Preferences().HasKey("Downtown_Comleted"));
    EXPECT_FALSE(Storage::Preferences().HasKey("Kart_Bought"));
    EXPECT_TRUE(GameData::instance->GetMapUnlocked(0));
    EXPECT_TRUE(GameData::instance->GetMapCompleted(0));
    EXPECT_TRUE(GameData::instance->GetVehicleUnlocked(2));

    // Only the case differs from the listed "Downtown", which is already bought. The lookup gives
    // -1, so this track reads as not bought and its flag goes to a preference key.
    auto lowercase = Track("downtown");
    EXPECT_EQ(GameData::instance->GetMapIndex(*lowercase), -1);
    EXPECT_FALSE(PlayerProfile::ObjectIsBought(*lowercase));
    PlayerProfile::SetObjectAsBought(*lowercase);
    EXPECT_TRUE(Storage::Preferences().HasKey("downtown_Bought"));
}

TEST_F(Profile, AStoredColourIndexOutsideTheListReadsAsTheFirstColour) {
    StartGame();
    const CarColorPreset red(Color(1, 0, 0, 1), 0.5f);
    const CarColorPreset blue(Color(0, 0, 1, 1), 0.2f);
    auto car = Car("MyCar", {red, blue});
    // With two colours the valid indices are 0 and 1, so 2 is the first one past the end.
    for (int stored : {2, 7, -1}) {
        SCOPED_TRACE(stored);
        Storage::Preferences().SetInt("cci_MyCar", stored);
        EXPECT_EQ(PlayerProfile::GetCarColor(*car).Color(), red.Color());
    }
    Storage::Preferences().SetInt("cci_MyCar", 1);
    EXPECT_EQ(PlayerProfile::GetCarColor(*car).Smoothness(), 0.2f);

    // A rejected colour leaves the stored index at 1 instead of resetting it to 0, and logs a
    // warning.
    LogCapture log;
    PlayerProfile::SetCarColor(*car, CarColorPreset(Color(0, 1, 0, 1), 0.5f)); // not offered for this car
    EXPECT_EQ(PlayerProfile::GetCarColorIndex(*car), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "colour not offered"));
}
