/*
 * Checks that progress survives quitting and restarting, and that a file the game cannot read is
 * set aside instead of lost. A test either plants a file called GameData in the temporary folder
 * before StartGame or saves through the running game, then compares the live record with the JSON
 * on disk. Tracks and cars are stored without names, so an entry's position is its identity. A
 * running game saves as it quits, and calling StartGame again ends the previous one first, so a
 * file must be planted only when no game is left to overwrite it.
 */
#include "engine/core/Log.h"
#include "playerdata/PlayerProfile.h"
#include "tests/playerdata/PlayerDataFixture.h"

#include <fstream>

using SavedGame = PlayerDataTest;

namespace {
// Stream buffer iterators keep spaces and line breaks, which the compactness check and the
// byte-for-byte comparisons rely on. A file that cannot be opened reads as empty text.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

TEST_F(SavedGame, TheFirstSaveOfAFreshRecordWritesCounterOneInCompactFieldOrder) {
    LogCapture log;
    StartGame();
    EXPECT_TRUE(log.Contains(LogLevel::Log, "File with game data not found. Create new CustomData"));
    ASSERT_TRUE(GameData::instance->Save());
    const std::string text = ReadWhole(DataFile());
    // rfind with position 0 can match only at the very start, so this means "begins with" and pins
    // the order of the first fields.
    EXPECT_EQ(text.rfind(
                  R"({"updated":1,"coins":0,"maps":[{"highscore":0,"unlocked":false,"completed":false},)", 0),
              0u)
        << text;
    EXPECT_NE(text.find(R"("vehicles":[{"unlocked":false,"highScore":0},)"), std::string::npos);
    EXPECT_EQ(text.find_first_of(" \n"), std::string::npos);
    auto json = StoredRecord();
    EXPECT_EQ(json["maps"].size(), 15u);
    EXPECT_EQ(json["vehicles"].size(), 9u);
    ASSERT_TRUE(GameData::instance->Save());
    // Each successful save raises the counter by one, so the second save stores 2.
    EXPECT_EQ(StoredRecord()["updated"], 2);
}

TEST_F(SavedGame, BuiltInListsKeepTheirOrder) {
    // A record made without any file. Since the file identifies entries by position, moving a name
    // in these lists would hand a player's progress to another track or car.
    const CustomData data;
    const char* tracks[] = {"Downtown",          "DownTownDrift",
                            "NascarTrack",       "NascarTrackDrift",
                            "OceanDrift",        "OceanRace",
                            "ParkingLot",        "PortDrift",
                            "PortRace",          "RaceTrackDrift",
                            "RaceTrackRace",     "SplineTrack",
                            "SplineTrackRace",   "SplineTrackRaceReverse",
                            "SplineTrackReverse"};
    const char* cars[] = {"F1Car",    "GranTurismo", "Kart",     "MuscleCar", "OffRoadTruck",
                          "ProStock", "RacingTruck", "SportCar", "StocjCar"};
    // The loops index the expected names by the record's size, so a mismatch must stop the test
    // before they read past the array.
    ASSERT_EQ(data.maps.size(), std::size(tracks));
    ASSERT_EQ(data.vehicles.size(), std::size(cars));
    for (size_t i = 0; i < data.maps.size(); ++i)
        EXPECT_EQ(data.maps[i].GetMapName(), tracks[i]);
    for (size_t i = 0; i < data.vehicles.size(); ++i)
        EXPECT_EQ(data.vehicles[i].GetVehicleName(), cars[i]);
}

TEST_F(SavedGame, AFileFromAnOlderBuildLoadsByPositionWithNewEntriesAtTheirDefaults) {
    // Written by a build that had one track fewer: 14 entries for a build with 15.
    nlohmann::json old = nlohmann::json::parse(CustomData().ToText());
    old["updated"] = 7;
    old["coins"] = 250;
    // Drops the last of 15 maps. Index 13 is then the last one stored, and index 14 has to come
    // from the defaults.
    old["maps"].erase(old["maps"].size() - 1);
    for (auto& map : old["maps"])
        map["unlocked"] = true;
    // Added behind the nine known cars, so it lands at index 9.
    old["vehicles"].push_back(
        {{"unlocked", true}, {"highScore", 3}}); // and an entry this build does not know
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // game opens it.
    std::ofstream(m_Folder.Path() / "GameData") << old.dump();

    StartGame();
    const CustomData& data = GameData::instance->customData;
    EXPECT_EQ(data.updated, 7u);
    EXPECT_EQ(PlayerProfile::Money(), 250);
    ASSERT_EQ(data.maps.size(), 15u);
    EXPECT_TRUE(data.maps[13].unlocked);
    EXPECT_EQ(data.maps[13].GetMapName(), "SplineTrackRaceReverse");
    // Every stored map was unlocked, so a locked one here shows that the missing entry took its
    // default and not a neighbour's value.
    EXPECT_FALSE(data.maps[14].unlocked);
    EXPECT_EQ(data.maps[14].GetMapName(), "SplineTrackReverse");
    // The surplus car is kept as a tenth entry, but without a name because no built-in car stands
    // at that position.
    ASSERT_EQ(data.vehicles.size(), 10u);
    EXPECT_EQ(data.vehicles[9].GetVehicleName(), "");
}

TEST_F(SavedGame, ADamagedFileIsSetAsideAndTheGameStartsWithAFreshRecord) {
    // Cut off before the closing brace, so it is not valid JSON at all.
    std::ofstream(m_Folder.Path() / "GameData") << R"({"updated":9,"coins":12)";
    LogCapture log;
    StartGame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
    EXPECT_EQ(PlayerProfile::Money(), 0);
    EXPECT_TRUE(GameData::instance->isLoaded);
    // Saving must work again right after the failure, and the new record must not replace the
    // damaged copy.
    ASSERT_TRUE(CashManager::instance->AddCash(10));

    // The rest of the copy's name is not fixed, so the folder is searched by prefix. Exactly one
    // copy with the original text is expected.
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder.Path()))
        if (entry.path().filename().string().starts_with("GameData.damaged-")) {
            ++kept;
            EXPECT_EQ(ReadWhole(entry.path()), R"({"updated":9,"coins":12)");
        }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(StoredRecord()["coins"], 10);
}

TEST_F(SavedGame, AWronglyTypedFieldSetsTheFileAsideInsteadOfReadingZeros) {
    struct Case {
        const char* text;
        const char* field; // named in the error
    };
    // All of these parse as JSON; only the type or range of one field is wrong. 99999999999 does
    // not fit in 32 bits, and -3 cannot be an unsigned counter. For a list the error also gives
    // the index, as in maps[1].completed.
    const Case cases[] = {
        {R"({"updated":3,"coins":"12345","maps":[{"unlocked":true}]})", "coins"},
        {R"({"updated":3,"coins":12345,"maps":[{"unlocked":true},{"completed":"yes"}]})",
         "maps[1].completed"},
        {R"({"updated":3,"coins":12345,"maps":{"unlocked":true}})", "maps"},
        {R"({"updated":3,"coins":99999999999})", "coins"},
        {R"({"updated":-3,"coins":12345})", "updated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Has to come before the folder is emptied, or the save on quitting would put a file back.
        m_Engine.reset(); // the previous case's run saves as it quits
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder.Path()))
            std::filesystem::remove(entry.path());
        std::ofstream(m_Folder.Path() / "GameData") << c.text;
        LogCapture log;
        StartGame();
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("is damaged (") + c.field + " holds"));
        // Some cases hold a valid 12345 in coins, yet the money is 0: one bad field rejects the
        // whole file, not just itself.
        EXPECT_EQ(PlayerProfile::Money(), 0);
        ASSERT_TRUE(CashManager::instance->AddCash(10));
        int kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder.Path()))
            if (entry.path().filename().string().starts_with("GameData.damaged-")) {
                ++kept;
                EXPECT_EQ(ReadWhole(entry.path()), c.text);
            }
        EXPECT_EQ(kept, 1);
        EXPECT_EQ(StoredRecord()["coins"], 10);
    }
}

TEST_F(SavedGame, FlagsSetBetweenSavesReachTheFileWhenTheGameEnds) {
    StartGame();
    // Nothing is saved explicitly here, so only the save on quitting can carry the flag into the
    // file.
    PlayerProfile::SetTrackAsComplited(*Track("PortRace"));
    StartGame(); // quit and start again
    EXPECT_TRUE(PlayerProfile::TrackIsComplited(*Track("PortRace")));
    // PortRace is the ninth built-in track, index 8.
    EXPECT_EQ(StoredRecord()["maps"][8]["completed"], true);
}

TEST_F(SavedGame, ASecondRecordHolderGoesAwayWithoutTouchingTheFile) {
    StartGame();
    // Puts a value on disk that a fresh record would not have, so a save by the second holder
    // would show as lost coins.
    ASSERT_TRUE(CashManager::instance->SaveCash(900));
    GameData* first = GameData::instance;
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<GameData>();
    second->AddComponent<CashManager>();
    // One frame gives the newcomers the chance to start up and withdraw before the checks.
    m_Engine->StepFrame(0.02f);
    EXPECT_EQ(GameData::instance, first);
    EXPECT_EQ(StoredRecord()["coins"], 900);
    EXPECT_EQ(PlayerProfile::Money(), 900);
}
