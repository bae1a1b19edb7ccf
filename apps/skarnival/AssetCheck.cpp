#include "apps/skarnival/AssetCheck.h"

#include "apps/skarnival/FrontEndScenes.h"
#include "apps/skarnival/LaunchChecks.h"
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/GameSettings.h"
#include "balance/TrackPreset.h"
#include "control/schemes/ControlSchemesLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/AssetError.h"
#include "engine/ui/UiStyleSheet.h"
#include "scenery/SceneryScenes.h"
#include "scenery/TrackLayoutFile.h"
#include "scenery/decor/TrackLooksSettings.h"
#include "ui/FrontEndScreens.h"
#include "ui/RaceCameraRig.h"
#include "ui/UiLayouts.h"
#include "vehicle/effects/CarEffectsSettings.h"
#include "vehicle/effects/RaceEffectsSettings.h"
#include "vehicle/looks/CarLooksSettings.h"
#include "vehicle/looks/CarShape.h"

#include <filesystem>
#include <string>

namespace {

// How a message names a track's file: where the shipped data keeps track assets.
std::string TrackFile(const std::string& name) {
    const std::filesystem::path file = B::AssetsFolder() / "tracks" / (name + ".json");
    return std::filesystem::exists(file) ? file.string() + ": " : std::string();
}

int CheckLayouts() {
    int problems = 0;
    for (const std::string& name : TrackLayoutFile::Names(SceneryScenes::LayoutsFolder())) {
        if (!TrackLayoutFile::Load(SceneryScenes::LayoutsFolder(), name)) ++problems;
        if (!TrackLooksSettings::Load(name)) ++problems;
    }
    for (const auto& track : B::GameSettings().Tracks()) {
        const std::optional<int> most = LaunchChecks::GridOpponents(*track);
        if (!most) {
            Log::Error(TrackFile(track->AssetName()) + "track '" + track->AssetName() +
                       "': field 'm_SceneName': no readable layout \"" + track->SceneName() + "\"");
            ++problems;
        } else if (track->AIsCount() > *most) {
            Log::Error(TrackFile(track->AssetName()) + "track '" + track->AssetName() +
                       "': field 'm_AIsCount': must be at most " + std::to_string(*most) + ", not " +
                       std::to_string(track->AIsCount()) + " (the grid of " + track->SceneName() +
                       " holds the player and " + std::to_string(*most) + " more)");
            ++problems;
        }
    }
    return problems;
}

// The front end's style sheet: its reader throws its one error, which the check logs as the game would.
int CheckStyleSheet() {
    try {
        UiStyleSheet::Load((B::AssetsFolder() / "ui-style" / "Style.json").string());
        return 0;
    } catch (const AssetError& error) {
        Log::Error(error.what());
        return 1;
    }
}

// The window layouts the front end binds, with the widgets its windows expect; they are built in a
// headless engine of their own, as the game checks them before its window opens.
int CheckWindowLayouts() {
    Engine engine;
    UiLayouts::UseStyleSheet();
    if (const std::string fault = FrontEndScreens::CheckLayouts(); !fault.empty()) {
        Log::Error(fault);
        return 1;
    }
    return 0;
}

} // namespace

namespace AssetCheck {

int CheckDesignerFiles() {
    int problems = CheckLayouts();
    problems += RaceEffectsSettings::Load() ? 0 : 1;
    problems += CarEffectsSettings::Load() ? 0 : 1;
    problems += CarLooksSettings::Load() ? 0 : 1;
    for (const auto& car : B::Assets().All<GameBalance::CarPreset>())
        problems += CarShape::Load(car->AssetName()) ? 0 : 1;
    problems += RaceCameraRig::Load(RaceCameraRig::DataFile()) ? 0 : 1;
    problems += ControlSchemesLayout::Load(ControlSchemesLayout::DataFile()) ? 0 : 1;
    problems += FrontEndScenes::LoadOptions(FrontEndScenes::OptionsFile()) ? 0 : 1;
    problems += CheckStyleSheet();
    problems += CheckWindowLayouts();
    return problems;
}

} // namespace AssetCheck
