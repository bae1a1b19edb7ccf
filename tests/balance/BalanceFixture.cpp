/*
 * Builds a small but complete set of balance assets for tests: a root settings file, its six
 * settings files, two modes, two cars and three tracks. The constructor only fills the Files map
 * in memory, so a test can alter entries, or replace them with literal text in RawFiles, before
 * Write puts everything on disk. The destructor deletes the folder.
 */
#include "tests/balance/BalanceFixture.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

using nlohmann::json;

namespace {
// One wheel position and its setup, the same for both axles except for z. The JSON library makes
// an object of a braced list when every element is a pair starting with a string, and an array
// otherwise, so "Position" becomes an array of three numbers.
json Axle(float z) {
    return {{"Position", {-0.8, 0.33, z}},
            {"WheelConfig",
             {{"IsFullConfig", true},
              {"Mass", 20},
              {"Radius", 0.33},
              {"WheelDampingRate", 0.25},
              {"SuspensionDistance", 0.15},
              {"ForceAppPointDistance", 0.3},
              {"Center", {0, 0, 0}},
              {"Spring", 0.6},
              {"Damper", 0.45},
              {"TargetPoint", 0.5},
              {"ForwardFriction", 0.25},
              {"SidewaysFriction", 0.22}}},
            {"SlipForGenerateParticle", 0.4}};
}

// A car that differs from the others only in caption and unlock rule. Its axles lie at z 1.3 and
// -1.3, 2.6 apart. The curve's points stay arrays because they start with numbers, and the
// additional braces around the colour make a list with one object in it.
json Car(const std::string& caption, const std::string& unlock) {
    return {{"Type", "CarPreset"},
            {"Unlock", unlock},
            {"Price", 500},
            {"m_CarCaption", caption},
            {"m_CarPrefab",
             {{"Mass", 1300},
              {"BodySize", {1.8, 1.3, 4.4}},
              {"BodyCenter", {0, 0.75, 0}},
              {"COM", {0, 0.45, 0}},
              {"FrontWheels", Axle(1.3f)},
              {"RearWheels", Axle(-1.3f)},
              {"CarConfig",
               {{"MotorTorqueFromRpmCurve", {{1, 0.5}, {4, 1}, {7, 0.8}}},
                {"GearsRatio", {3.5, 2.2, 1.5, 1.1, 0.9}},
                {"MainRatio", 4},
                {"ReversGearRatio", 3.2}}}}},
            {"m_AvailibleColors", {{{"m_Color", {1, 0, 0, 1}}, {"m_Smoothness", 0.8}}}},
            {"m_Description", caption + " for tests"}};
}

// The caption also forms the scene and image names: "Race" gives "RaceScene" and "RaceIcon". The
// cars are listed by the names of their files, so renaming CarA or CarB in the constructor means
// changing them here too. The drift config is written as json::object() because bare braces would
// give null.
json Mode(const std::string& type, const std::string& caption) {
    return {{"Type", type},
            {"m_RegimeSceneName", caption + "Scene"},
            {"m_AvailableCars", {"CarA", "CarB"}},
            {"m_RegimeCaption", caption},
            {"m_RegimeImage", caption + "Icon"},
            {"m_CarDriftConfig", json::object()},
            {"m_FrontWheelsConfig", {{"ForwardFriction", 0.25}, {"SidewaysFriction", 0.2}}},
            {"m_RearWheelsConfig", {{"ForwardFriction", 0.25}, {"SidewaysFriction", 0.1}}}};
}

// The mode is given by file name, such as "RaceMode", not by its caption "Race". Tracks start out
// unlocked; the constructor changes that where a test needs a locked one.
json Track(const std::string& name, const std::string& mode) {
    return {{"Type", "TrackPreset"}, {"Unlock", "Unlocked"},          {"m_TrackName", name},
            {"m_TrackIcon", "Icon"}, {"m_SceneName", name + "Scene"}, {"m_GameController", "GameController"},
            {"m_LapsCount", 2},      {"m_RegimeSettings", mode}};
}
} // namespace

BalanceFixture::BalanceFixture() {
    // Together with the process id, the counter gives each fixture its own folder, both within one
    // test binary and between binaries running at the same time.
    static std::atomic<int> counter{0};
    Folder = std::filesystem::temp_directory_path() /
             ("skarnival-balance-" + std::to_string(getpid()) + "-" + std::to_string(counter++));

    // Keys are paths below the folder without ".json", while the assets refer to each other by the
    // last part alone: "GameSettings" here stands for "settings/GameSettings". A renamed entry
    // needs both changed.
    Files["Settings"] = {{"Type", "Settings"},
                         {"m_GameSettings", "GameSettings"},
                         {"m_GraphicsSettings", "GraphicsSettings"},
                         {"m_LayerSettings", "LayerSettings"},
                         {"m_SoundSettings", "SoundSettings"},
                         {"m_ResourcesSettings", "ResourcesSettings"},
                         {"m_MultiplayerSettings", "MultiplayerSettings"}};
    Files["settings/GameSettings"] = {{"Type", "GameSettings"},
                                      {"m_DefaultRegimeSettings", "RaceMode"},
                                      {"m_RaceRegimeSettings", "RaceMode"},
                                      {"m_DriftRegimeSettings", "DriftMode"},
                                      {"m_Tracks", {"TrackA", "TrackB", "TrackC"}}};
    Files["settings/GraphicsSettings"] = {{"Type", "GraphicsSettings"}};
    Files["settings/LayerSettings"] = {{"Type", "LayerSettings"}, {"m_BrakingGroundMask", {9}}};
    Files["settings/SoundSettings"] = {{"Type", "SoundSettings"},        {"m_StandartSnapshot", "Standart"},
                                       {"m_PauseSnapshot", "Pause"},     {"m_MuteSnapshot", "Mute"},
                                       {"m_AsphaltSlip", "AsphaltSlip"}, {"m_GroundSlip", "GroundSlip"}};
    Files["settings/ResourcesSettings"] = {{"Type", "ResourcesSettings"},
                                           {"m_SoundControllerInUI", "SoundControllerInUI"},
                                           {"m_LoadingScreenUI", "LoadingScreenUI"},
                                           {"m_MessageBox", "MessageBox"}};
    // The lists differ from the single-player ones on purpose of coverage: TrackB is left out, and
    // the cars come in the opposite order to that in the modes.
    Files["settings/MultiplayerSettings"] = {{"Type", "MultiplayerSettings"},
                                             {"m_BadPingSprite", "Bad"},
                                             {"m_MediumPingSprite", "Medium"},
                                             {"m_GoodPingSprite", "Good"},
                                             {"m_VeryGoodPingSprite", "VeryGood"},
                                             {"m_AvailableTracksForMultiplayer", {"TrackA", "TrackC"}},
                                             {"m_AvailableCarsForMultiplayer", {"CarB", "CarA"}},
                                             {"m_NickNameInWorld", "NickNameLabel"},
                                             {"m_NickNameColors", {{1, 1, 0, 1}}}};
    Files["modes/RaceMode"] = Mode("RegimeSettings", "Race");
    Files["modes/DriftMode"] = Mode("DriftRegimeSettings", "Drift");
    Files["cars/CarA"] = Car("Car A", "Unlocked");
    Files["cars/CarB"] = Car("Car B", "UnlockByMoney");
    Files["tracks/TrackA"] = Track("TrackA", "RaceMode");
    Files["tracks/TrackB"] = Track("TrackB", "DriftMode");
    // Overwrites the "Unlocked" that Track has just put in, so it must come after that call.
    // TrackB now depends on completing TrackA, which gives the set one locked track.
    Files["tracks/TrackB"]["Unlock"] = "UnlockByTrackComleted";
    Files["tracks/TrackB"]["CompleteTrackForUnlock"] = "TrackA";
    Files["tracks/TrackC"] = Track("TrackC", "RaceMode");
}

BalanceFixture::~BalanceFixture() {
    std::error_code ignored;
    // The error code overload keeps the destructor from throwing. A folder that was never written,
    // or that the test has already removed, is no error.
    std::filesystem::remove_all(Folder, ignored);
}

// Can be called again after a change: the folder is cleared first, so entries since dropped from
// the maps leave no old files behind. The returned reference is to the fixture's own member and
// lasts as long as the fixture.
const std::filesystem::path& BalanceFixture::Write() {
    std::filesystem::remove_all(Folder);
    auto writeFile = [&](const std::string& key, const std::string& text) {
        std::filesystem::path file = Folder / (key + ".json");
        // Keys such as "cars/CarA" contain a subfolder, which must exist before the stream can
        // create the file.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // anything reads it.
        std::ofstream(file) << text;
    };
    for (const auto& [key, content] : Files)
        if (!RawFiles.contains(key)) writeFile(key, content.dump(2));
    // Raw text is written as it stands, without passing through the JSON library, so it can hold
    // malformed JSON. It replaces the entry with the same key or adds a new file.
    for (const auto& [key, text] : RawFiles)
        writeFile(key, text);
    return Folder;
}
