// Bad balance data stops the load with one error that names the file, the asset and the field.
#include "balance/AssetLibrary.h"
#include "tests/balance/BalanceFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
// A way to damage valid data and what the error must then say. The pieces are searched for
// separately, so their order in the message is free and the wording between them may change.
struct BadInput {
    const char* Case;
    std::function<void(BalanceFixture&)> Break;
    std::vector<std::string> Expected; // pieces the error must contain
};

// Returns a reference into the fixture, so a caller's edit changes what Write puts on disk. The []
// operators create missing keys: a misspelt car name would add a new file instead of damaging an
// existing one.
nlohmann::json& CarConfigOf(BalanceFixture& f, const std::string& car) {
    return f.Files["cars/" + car]["m_CarPrefab"]["CarConfig"];
}

// The table is built on the first call and shared afterwards. Each row makes one change to
// otherwise valid data, either in Files or, for text that is not JSON at all, in RawFiles. Nested
// fields are expected with their full dotted path, as in "m_CarPrefab.CarConfig.MaxRPM". An
// integer field refuses 2.5 rather than rounding it. Fields that depend on the unlock type, such
// as Price, are required only when that type uses them, so those rows erase them from assets
// unlocked that way.
const std::vector<BadInput>& Cases() {
    static const std::vector<BadInput> cases{
        {"missing root",
         [](BalanceFixture& f) { f.Files.erase("Settings"); },
         {"Settings.json", "root balance asset \"Settings\" is missing"}},
        {"malformed JSON",
         [](BalanceFixture& f) { f.RawFiles["tracks/TrackA"] = "{\"Type\": \"TrackPreset\",,}"; },
         {"TrackA.json", "malformed JSON", "line 1"}},
        {"wrong type",
         [](BalanceFixture& f) { f.Files["tracks/TrackA"]["m_LapsCount"] = "three"; },
         {"TrackA.json", "track 'TrackA'", "field 'm_LapsCount'", "expected an integer, got a string"}},
        {"wrong type deep inside a car",
         [](BalanceFixture& f) { CarConfigOf(f, "CarB")["MaxRPM"] = true; },
         {"CarB.json", "car 'CarB'", "field 'm_CarPrefab.CarConfig.MaxRPM'",
          "expected a number, got a boolean"}},
        {"fraction where an integer belongs",
         [](BalanceFixture& f) { f.Files["tracks/TrackC"]["m_AIsCount"] = 2.5; },
         {"TrackC.json", "field 'm_AIsCount'", "expected an integer, got a number"}},
        {"unknown field",
         [](BalanceFixture& f) { f.Files["tracks/TrackA"]["m_LapCount"] = 3; },
         {"TrackA.json", "field 'm_LapCount'", "unknown field"}},
        {"unknown field in a nested record",
         [](BalanceFixture& f) { f.Files["modes/DriftMode"]["m_CarDriftConfig"]["HelpSteer"] = 1; },
         {"DriftMode.json", "mode 'DriftMode'", "field 'm_CarDriftConfig.HelpSteer'", "unknown field"}},
        {"required value left out",
         [](BalanceFixture& f) { f.Files["tracks/TrackA"].erase("m_SceneName"); },
         {"TrackA.json", "field 'm_SceneName'", "required but left out"}},
        {"car without colours",
         [](BalanceFixture& f) { f.Files["cars/CarA"]["m_AvailibleColors"] = nlohmann::json::array(); },
         {"CarA.json", "car 'CarA'", "field 'm_AvailibleColors'", "at least one colour"}},
        {"car without gear ratios",
         [](BalanceFixture& f) { CarConfigOf(f, "CarA")["GearsRatio"] = nlohmann::json::array(); },
         {"car 'CarA'", "CarConfig.GearsRatio", "at least one forward gear"}},
        {"car with gear ratios left out",
         [](BalanceFixture& f) { CarConfigOf(f, "CarA").erase("GearsRatio"); },
         {"car 'CarA'", "CarConfig.GearsRatio", "required but left out"}},
        {"car without torque curve",
         [](BalanceFixture& f) {
             // An empty list and a missing field are separate cases with separate messages: here
             // the field is present with the right type but holds no key, whereas the next row
             // erases it and expects "required but left out".
             CarConfigOf(f, "CarB")["MotorTorqueFromRpmCurve"] = nlohmann::json::array();
         },
         {"car 'CarB'", "CarConfig.MotorTorqueFromRpmCurve", "at least one key"}},
        {"car with torque curve left out",
         [](BalanceFixture& f) { CarConfigOf(f, "CarB").erase("MotorTorqueFromRpmCurve"); },
         {"car 'CarB'", "CarConfig.MotorTorqueFromRpmCurve", "required but left out"}},
        {"drift config dividing by zero speed",
         [](BalanceFixture& f) {
             // Zero is a well-formed number and passes the type check, so the loader needs a check
             // of its own for values that are divided by.
             f.Files["modes/DriftMode"]["m_CarDriftConfig"]["MaxSpeedForMinAngleMultiplier"] = 0;
         },
         {"mode 'DriftMode'", "m_CarDriftConfig.MaxSpeedForMinAngleMultiplier", "must not be zero"}},
        {"drift config dividing by zero angle",
         [](BalanceFixture& f) {
             // Uses the other mode on purpose: the drift config is part of RaceMode as well, and
             // the same rule has to hold there.
             f.Files["modes/RaceMode"]["m_CarDriftConfig"]["MaxAngularVelocityHelpAngle"] = 0;
         },
         {"mode 'RaceMode'", "m_CarDriftConfig.MaxAngularVelocityHelpAngle", "must not be zero"}},
        {"reference to an asset of another type",
         [](BalanceFixture& f) { f.Files["tracks/TrackC"]["m_RegimeSettings"] = "CarA"; },
         {"TrackC.json", "field 'm_RegimeSettings'", "which is a CarPreset, not a RegimeSettings"}},
        {"required reference naming no asset",
         [](BalanceFixture& f) { f.Files["settings/GameSettings"]["m_DriftRegimeSettings"] = "NoSuchMode"; },
         {"GameSettings.json", "field 'm_DriftRegimeSettings'", "names no asset \"NoSuchMode\""}},
        {"unlock by track without the track",
         [](BalanceFixture& f) { f.Files["tracks/TrackB"].erase("CompleteTrackForUnlock"); },
         {"track 'TrackB'", "field 'CompleteTrackForUnlock'", "required but left out"}},
        {"unlock by money without a price",
         [](BalanceFixture& f) { f.Files["cars/CarB"].erase("Price"); },
         {"car 'CarB'", "field 'Price'", "required but left out"}},
        {"unknown drive type",
         [](BalanceFixture& f) { CarConfigOf(f, "CarA")["DriveType"] = "4WD"; },
         {"car 'CarA'", "CarConfig.DriveType", "\"AWD\", \"FWD\" or \"RWD\""}},
        {"asset without a type",
         [](BalanceFixture& f) { f.Files["settings/GraphicsSettings"].erase("Type"); },
         {"GraphicsSettings.json", "field 'Type'", "required but left out"}},
        {"fewer layers than collision sounds",
         [](BalanceFixture& f) { f.Files["settings/SoundSettings"]["m_AudioClips"] = {"Bang"}; },
         {"SoundSettings.json", "field 'm_Layers'", "every entry of m_AudioClips"}},
    };
    return cases;
}
} // namespace

// The baseline for the table of bad inputs: because the untouched fixture loads without an error,
// a failure in a row comes from that row's change. If this test fails, look at it before the
// others.
TEST(BalanceLoad, TheFixtureItselfLoads) {
    BalanceFixture fixture;
    AssetLibrary::LoadResult result = AssetLibrary::Load(fixture.Write());
    EXPECT_EQ(result.Error, "");
    ASSERT_NE(result.Library, nullptr);
}

// A failed load gives no library at all, not a partly filled one, together with a single line of
// text.
TEST(BalanceLoad, BadInputGivesOneErrorNamingFileAndField) {
    for (const BadInput& bad : Cases()) {
        SCOPED_TRACE(bad.Case);
        BalanceFixture fixture;
        // Has to come before Write, since the loader sees only what has been written to the
        // folder.
        bad.Break(fixture);
        AssetLibrary::LoadResult result = AssetLibrary::Load(fixture.Write());
        EXPECT_EQ(result.Library, nullptr);
        // A line break would mean several errors joined together or a raw parser dump; the load is
        // expected to stop at the first problem and describe it in one line.
        EXPECT_EQ(result.Error.find('\n'), std::string::npos) << result.Error;
        // Every piece is checked even after one is missing, and the full error is printed, so one
        // run shows all that differs.
        for (const std::string& piece : bad.Expected)
            EXPECT_NE(result.Error.find(piece), std::string::npos)
                << "missing \"" << piece << "\" in: " << result.Error;
    }
}

// The error repeats the path it was given, so a wrong working directory or setting can be
// recognised from the message.
TEST(BalanceLoad, AMissingFolderIsAnError) {
    AssetLibrary::LoadResult result = AssetLibrary::Load("/nonexistent/skarnival-assets");
    EXPECT_EQ(result.Library, nullptr);
    EXPECT_NE(result.Error.find("/nonexistent/skarnival-assets"), std::string::npos);
}

// An asset's name comes from its file name, not from its content or folder: TrackA's data saved as
// tracks/CarA is named CarA and collides with cars/CarA. Names are therefore unique across all
// types, which lets a reference consist of a bare name.
TEST(BalanceLoad, TwoAssetsWithOneNameAreAnError) {
    BalanceFixture fixture;
    fixture.Files["tracks/CarA"] = fixture.Files["tracks/TrackA"];
    AssetLibrary::LoadResult result = AssetLibrary::Load(fixture.Write());
    EXPECT_NE(result.Error.find("asset name \"CarA\" is taken already"), std::string::npos) << result.Error;
}
