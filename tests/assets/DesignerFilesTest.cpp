// Every kind of designer file under assets/ is read by the one strict reader: one misspelt key or one
// value of the wrong type gives exactly one error line, naming the file and the field.
#include "balance/AssetLibrary.h"
#include "balance/B.h"
#include "control/schemes/ControlSchemesLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/AssetError.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiStyleSheet.h"
#include "playerdata/GameServicesSettings.h"
#include "scenery/TrackLayoutFile.h"
#include "scenery/decor/TrackLooksSettings.h"
#include "tests/engine/storage/TempFolder.h"
#include "ui/RaceCameraRig.h"
#include "vehicle/effects/CarEffectsSettings.h"
#include "vehicle/effects/RaceEffectsSettings.h"
#include "vehicle/looks/CarLooksSettings.h"
#include "vehicle/looks/CarShape.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

namespace {
namespace fs = std::filesystem;

struct Kind {
    const char* File; // below the assets folder
    const char* Key;  // a top-level key of that file to damage
    std::function<void(const fs::path& assets)> Load;
};

// Screen layouts and the style sheet throw their one error; the game logs it.
void LoadOrLog(const std::function<void()>& load) {
    try {
        load();
    } catch (const AssetError& error) {
        Log::Error(error.what());
    }
}

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds{
        {"cars/Kart.json", "m_CarCaption",
         [](const fs::path& assets) {
             if (auto result = AssetLibrary::Load(assets); !result.Library) Log::Error(result.Error);
         }},
        {"looks/CarLooks.json", "GlassColour", [](const fs::path&) { CarLooksSettings::Load(); }},
        {"looks/cars/Kart.json", "Paint", [](const fs::path&) { CarShape::Load("Kart"); }},
        {"looks/tracks/Downtown.json", "SkyTop",
         [](const fs::path&) { TrackLooksSettings::Load("Downtown"); }},
        {"effects/CarEffects.json", "m_Sound", [](const fs::path&) { CarEffectsSettings::Load(); }},
        {"effects/RaceEffects.json", "m_MaxAudioSources",
         [](const fs::path&) { RaceEffectsSettings::Load(); }},
        {"ui/RaceCameras.json", "m_Views",
         [](const fs::path&) { RaceCameraRig::Load(RaceCameraRig::DataFile()); }},
        {"ui/ControlSchemes.json", "m_CaptionSize",
         [](const fs::path&) { ControlSchemesLayout::Load(ControlSchemesLayout::DataFile()); }},
        {"services/GameServices.json", "SignInSucceeds",
         [](const fs::path& assets) {
             GameServicesSettings::FromFile(assets / GameServicesSettings::AssetPath);
         }},
        {"ui-style/Style.json", "Styles",
         [](const fs::path& assets) {
             LoadOrLog([&] { UiStyleSheet::Load((assets / "ui-style" / "Style.json").string()); });
         }},
        {"tracks/layouts/Downtown.json", "m_Road",
         [](const fs::path& assets) { TrackLayoutFile::Load(assets / "tracks" / "layouts", "Downtown"); }},
        {"ui/HouseAd.json", "Root",
         [](const fs::path& assets) {
             Canvas* canvas = UiFactory::CreateCanvas("Canvas", {1920, 1080}, 0.5f);
             LoadOrLog([&] {
                 UiLayout::Load((assets / "ui" / "HouseAd.json").string(), *canvas->rectTransform());
             });
         }},
    };
    return kinds;
}

nlohmann::ordered_json Parse(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::ordered_json::parse(in, nullptr, true, /*ignore_comments=*/true);
}

// A copy of the shipped assets the loaders read from (B's folder), so damage stays in the copy.
class DesignerFiles : public testing::Test {
protected:
    void SetUp() override {
        fs::copy(SKARNIVAL_SOURCE_DIR "/assets", m_Folder.Path(), fs::copy_options::recursive);
        ASSERT_TRUE(B::SetAssetsFolder(m_Folder.Path()));
        // Screen layouts name the shipped styles.
        UiStyleSheet::SetCurrent(UiStyleSheet::Load((Assets() / "ui-style" / "Style.json").string()));
    }
    const fs::path& Assets() const { return m_Folder.Path(); }

    // Writes `json` over the file, runs its loader and returns what it logged as errors.
    std::vector<std::string> ErrorsAfterWriting(const Kind& kind, const nlohmann::ordered_json& json) {
        std::ofstream(Assets() / kind.File) << json.dump(2);
        LogCapture log;
        kind.Load(Assets());
        std::vector<std::string> errors;
        for (const LogEntry& entry : log.entries())
            if (entry.level == LogLevel::Error) errors.push_back(entry.message);
        return errors;
    }

private:
    Engine m_Engine; // screen layouts build widgets
    TempFolder m_Folder;
};

TEST_F(DesignerFiles, TheShippedFilesReadWithoutAWord) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.File);
        LogCapture log;
        kind.Load(Assets());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
}

TEST_F(DesignerFiles, OneDamagedKeyIsOneErrorNamingTheFileAndTheField) {
    for (const Kind& kind : Kinds()) {
        const fs::path file = Assets() / kind.File;
        const nlohmann::ordered_json shipped = Parse(file);
        ASSERT_TRUE(shipped.contains(kind.Key)) << kind.File;

        nlohmann::ordered_json misspelt;
        for (const auto& [key, value] : shipped.items())
            misspelt[key == kind.Key ? key + "x" : key] = value;
        nlohmann::ordered_json wrongType = shipped;
        wrongType[kind.Key] =
            shipped[kind.Key].is_boolean() ? nlohmann::ordered_json("yes") : nlohmann::ordered_json(true);

        for (const auto& [damage, json] :
             {std::pair{"misspelt", misspelt}, std::pair{"wrong type", wrongType}}) {
            SCOPED_TRACE(std::string(kind.File) + ", " + damage);
            const std::vector<std::string> errors = ErrorsAfterWriting(kind, json);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].rfind(file.string() + ": ", 0), 0u) << errors[0];
            // A misspelt optional key is unknown, a misspelt required one is left out: either way it is
            // named.
            EXPECT_NE(errors[0].find("field '" + std::string(kind.Key)), std::string::npos) << errors[0];
        }
        std::ofstream(file) << shipped.dump(2);
    }
}

} // namespace
