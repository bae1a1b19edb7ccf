// The designer's check (--list) on a copy of the shipped data with one value changed: every absurd value,
// empty required list or layout slip is one line naming the file, the asset, the field, the value and
// the range, with a non-zero exit, before any window or race.
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Change {
    const char* file;    // below the assets folder
    const char* pointer; // the JSON pointer of the value changed
    const char* value;   // the new value, as JSON
    const char* message; // the one line the check gives
};

void Apply(const fs::path& assets, const Change& change) {
    const fs::path file = assets / change.file;
    std::ifstream in(file);
    // The shipped files carry comments; the changed copy does without them.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, true, true);
    json[nlohmann::json::json_pointer(change.pointer)] = nlohmann::json::parse(change.value);
    std::ofstream(file) << json.dump(2);
}

} // namespace

TEST(DesignerData, EachAbsurdValueIsOneLineNamingFileAssetFieldValueAndRange) {
    const Change changes[] = {
        // Numbers that crashed, hung or raced wrongly with exit 0.
        {"effects/RaceEffects.json", "/m_AsphaltSmoke/MaxParticles", "1000000000",
         "RaceEffects.json: race effects: field 'm_AsphaltSmoke.MaxParticles': must be between 0 and 10000, "
         "not "
         "1e+09"},
        {"cars/Kart.json", "/m_CarPrefab/FrontWheels/Position/0", "1e30",
         "Kart.json: car 'Kart': field 'm_CarPrefab.FrontWheels.Position[0]': must be between -20 and 20, "
         "not "
         "1e+30"},
        {"cars/Kart.json", "/m_CarPrefab/RearWheels/WheelConfig/ForceAppPointDistance", "1e30",
         "car 'Kart': field 'm_CarPrefab.RearWheels.WheelConfig.ForceAppPointDistance': must be between -3 "
         "and 3, not 1e+30"},
        {"cars/Kart.json", "/m_CarPrefab/FrontWheels/WheelConfig/Radius", "100",
         "car 'Kart': field 'm_CarPrefab.FrontWheels.WheelConfig.Radius': must be between 0.05 and 3, not "
         "100"},
        {"tracks/Downtown.json", "/m_MoneyForFirstPlace", "1e9",
         "Downtown.json: track 'Downtown': field 'm_MoneyForFirstPlace': must be between 0 and 1e+07, not "
         "1e+09"},
        {"ui/RaceCameras.json", "/m_Views/0/m_SetPositionSpeed", "60",
         "RaceCameras.json: race cameras: field 'm_Views[0].m_SetPositionSpeed': must be between 0 and 6, "
         "not 60"},
        // Layouts: slips that grew memory until the system stopped the game.
        {"tracks/layouts/Downtown.json", "/m_ControlPoints/0/m_Position/0", "1e30",
         "track layout 'Downtown': field 'm_ControlPoints[0].m_Position[0]': must be between -5000 and 5000, "
         "not 1e+30"},
        {"tracks/layouts/Downtown.json", "/m_Road/m_SampleSpacing", "0.0001",
         "track layout 'Downtown': field 'm_Road.m_SampleSpacing': must be between 0.1 and 100, not 0.0001"},
        {"tracks/layouts/Downtown.json", "/m_StartGrid/m_Slots", "1000000000",
         "track layout 'Downtown': field 'm_StartGrid.m_Slots': must be between 1 and 64, not 1e+09"},
        {"tracks/Downtown.json", "/m_AIsCount", "12",
         "Downtown.json: track 'Downtown': field 'm_AIsCount': must be at most 9, not 12"},
        // A file only a window reads is checked all the same.
        {"ui-style/Style.json", "/Fontz", "1", "Style.json: style sheet: field 'Fontz': unknown field"},
        {"ui/MainMenu.json", "/Root/Children/0/Children/3/Name", R"("StartGame")",
         "MainMenu.json: widget 'StartGameButton': the window expects a Button of that name, the layout has "
         "none"},
        // The race HUD is checked before a race reaches it.
        {"ui/DriftHud.json", "/Root/Children/2/Name", R"("WrongWay")",
         "DriftHud.json: widget 'WrongDirection': the window expects a Image of that name, the layout has "
         "none"},
        {"ui/RaceHud.json", "/Root/Children/0/Children/1", R"({"Name": "Lap", "Type": "Rect"})",
         "RaceHud.json: widget 'Lap': the window expects a Text here, the layout has a Rect"},
        {"ui/RaceHud.json", "/Templates/RankingRow/Children/1/Children/0/Name", R"("Place")",
         "RaceHud.json: widget 'Position': the window expects a Text of that name, the layout has none"},
        {"ui/HudInstruments.json", "/Root/Children/0/Children/0/Name", R"("Dial")",
         "HudInstruments.json: widget 'DialCentre': the window expects a Rect of that name, the layout has "
         "none"},
        // Valid JSON but no game.
        {"modes/RaceRegime.json", "/m_AvailableCars", R"(["NoSuchCar"])",
         "mode 'RaceRegime': field 'm_AvailableCars': names no car that exists; at least one is required"},
        {"settings/GameSettings.json", "/m_Tracks", "[]",
         "field 'm_Tracks': names no track that exists; at least one is required"},
        {"settings/GameSettings.json", "/m_BotNames", "[]", "field 'm_BotNames': needs at least one name"},
        {"settings/GameSettings.json", "/m_BotNames", R"x(["Ann(b)", ""])x",
         "field 'm_BotNames[1]': must not be empty"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(std::string(change.file) + change.pointer + " = " + change.value);
        TemporaryFolder folder("designer-data");
        const fs::path assets = folder.path() / "assets";
        fs::copy(fs::path(SKARNIVAL_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
        Apply(assets, change);
        const GameRun game = RunGame({"--assets", assets.string(), "--list"}, folder.path() / "list.log", {},
                                     std::chrono::seconds(30));
        EXPECT_EQ(game.exitCode, 1) << game.log;
        EXPECT_NE(game.log.find(change.message), std::string::npos) << game.log;
    }
}

TEST(DesignerData, TheShippedDataPassesTheCheck) {
    TemporaryFolder folder("designer-data");
    const GameRun game = RunGame({"--list"}, folder.path() / "list.log");
    EXPECT_EQ(game.exitCode, 0) << game.log;
    EXPECT_EQ(game.log.find("error"), std::string::npos) << game.log;
}

TEST(DesignerData, ARaceOnABrokenLayoutStopsWithTheReason) {
    TemporaryFolder folder("designer-data");
    const fs::path assets = folder.path() / "assets";
    fs::copy(fs::path(SKARNIVAL_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    Apply(assets, {"tracks/layouts/Downtown.json", "/m_Road/m_SampleSpacing", "0.0001", ""});
    const GameRun game = RunGame({"--assets", assets.string(), "--headless", "--race", "Downtown",
                                  "--data-dir", (folder.path() / "data").string()},
                                 folder.path() / "race.log", {}, std::chrono::seconds(30));
    EXPECT_NE(game.exitCode, 0) << game.log;
    EXPECT_NE(game.log.find("field 'm_Road.m_SampleSpacing': must be between 0.1 and 100, not 0.0001"),
              std::string::npos)
        << game.log;
}
