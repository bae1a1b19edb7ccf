#include "apps/skarnival/FrontEndScenes.h"

#include "apps/skarnival/EndScreens.h"
#include "race/EndOfRace.h"

#include "apps/skarnival/LaunchChecks.h"
#include "apps/skarnival/MenuBackdrop.h"
#include "apps/skarnival/RaceLaunch.h"
#include "apps/skarnival/WindowRaceLooks.h"
#include "balance/B.h"
#include "balance/DriftRegimeSettings.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "control/schemes/ControlSchemesCanvas.h"
#include "control/schemes/ControlSchemesLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/AssetFile.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiInputFeed.h"
#include "playerdata/CashManager.h"
#include "playerdata/GameData.h"
#include "playerdata/GameServicesScript.h"
#include "race/GameController.h"
#include "race/WorldLoading.h"
#include "scenery/SceneryScenes.h"
#include "scenery/TrackLayoutFile.h"
#include "ui/RaceCameraRig.h"
#include "vehicle/effects/RaceEffects.h"

namespace FrontEndScenes {

namespace {

void EventSystemWithInput() {
    UiFactory::CreateEventSystem()->gameObject()->AddComponent<UiInputFeed>();
}

void BuildAttentionScene(const FrontEndScreens::Options& options) {
    EventSystemWithInput();
    FrontEndScreens::BuildAttention(options);
}

// The money, the saved game and the game services live from the first main menu on (each keeps its
// first instance and survives scene loads, so a later main menu's copies step aside).
void BuildPlayerData() {
    GameObject::Create("CashManager")->AddComponent<CashManager>();
    GameObject::Create("GameData")->AddComponent<GameData>();
    auto* services = GameObject::Create("GameServicesScript")->AddComponent<GameServicesScript>();
    services->settings = GameServicesSettings::FromFile(B::AssetsFolder() / GameServicesSettings::AssetPath);
}

void BuildMainMenuScene(Scene& scene, const FrontEndScreens::Options& options) {
    BuildPlayerData();
    MenuBackdrop::Build(scene);
    EventSystemWithInput();
    FrontEndScreens::BuildMainMenu(options);
}

// The menus' race with the command line's laps and opponents: a copy of the chosen track, kept while it
// is raced (a restart finds its own copy and races it again).
struct MenuRace {
    MenuRaceOptions options;
    std::shared_ptr<GameBalance::TrackPreset> track;
};

// First step of a track scene, before its race controller counts laps and makes the cars.
void ApplyMenuRace(MenuRace& race) {
    if (!race.options.laps && !race.options.bots) return;
    const GameBalance::TrackPreset* chosen = WorldLoading::LoadingTrack();
    if (!chosen || chosen == race.track.get() || !chosen->RegimeSettings()) return;
    int bots = race.options.bots.value_or(chosen->AIsCount());
    if (const std::optional<int> most = LaunchChecks::GridOpponents(*chosen); most && bots > *most) {
        Log::Warning("--bots " + std::to_string(bots) + ": the grid of " + chosen->AssetName() + " holds " +
                     std::to_string(*most) + " computer drivers, racing with " + std::to_string(*most));
        bots = *most;
    }
    race.track = RaceLaunch::TrackWithRace(*chosen, race.options.laps.value_or(chosen->LapsCount()), bots);
    WorldLoading::SetLoadingTrack(race.track.get());
}

// What a track scene needs before its cars start: the race effects (the cars subscribe to them as they
// start) and the countdown the race controller shows.
void BuildRaceFrontOfTrack(Scene& scene) {
    if (const std::optional<RaceEffectsSettings> effects = RaceEffectsSettings::Load())
        RaceEffects::Create(*effects);
    for (GameObject* root : scene.GetRootGameObjects())
        if (auto* controller = root->GetComponent<GameController>())
            if (const Template* countdown = Template::Find(FrontEndScreens::CountdownTemplateName))
                controller->CountdownObject = *countdown;
}

// The mode scene, added to a loaded track: the race's looks, cameras, controls, HUD, pause menu, and its
// end-of-race sequence with the end screen and the rewarded video's clip.
void BuildModeScene(bool drift, bool autoplay) {
    WindowRaceLooks::Dress();
    if (const auto views = RaceCameraRig::Load(RaceCameraRig::DataFile())) RaceCameraRig::Create(*views);
    EventSystemWithInput();
    if (const auto layout = ControlSchemesLayout::Load(ControlSchemesLayout::DataFile()))
        ControlSchemesCanvas::Create(*layout);
    FrontEndScreens::BuildRaceHud(drift);
    EndScreens::Attach(AddEndGameStatistics(*GameObject::Create("EndOfRace"), drift));
    // The track scene, loaded first, has made the cars.
    if (autoplay) RaceLaunch::HandPlayerToComputer();
}

} // namespace

std::filesystem::path OptionsFile() {
    return B::AssetsFolder() / "ui" / "FrontEnd.json";
}

std::optional<FrontEndScreens::Options> LoadOptions(const std::filesystem::path& file) {
    return AssetFile::ReadOrLog(file, "front-end settings", [](FieldReader reader) {
        FrontEndScreens::Options options;
        reader.Optional("DeveloperPageUrl", options.DeveloperPageUrl);
        reader.Optional("VersionText", options.VersionText);
        reader.Finish();
        options.NextSceneName = B::GameSettings().MainMenuSceneName();
        return options;
    });
}

void RegisterAll(const FrontEndScreens::Options& options, const MenuRaceOptions& race) {
    FrontEndScreens::RegisterTemplates();
    SceneManager::RegisterBuilder(AttentionSceneName, [options](Scene&) { BuildAttentionScene(options); });
    SceneManager::RegisterBuilder(B::GameSettings().MainMenuSceneName(),
                                  [options](Scene& scene) { BuildMainMenuScene(scene, options); });
    auto menuRace = std::make_shared<MenuRace>(MenuRace{race, nullptr});
    for (const std::string& name : TrackLayoutFile::Names(SceneryScenes::LayoutsFolder())) {
        std::vector<SceneBuilder> steps{[menuRace](Scene&) { ApplyMenuRace(*menuRace); }};
        for (SceneBuilder& step : SceneryScenes::TrackSceneSteps(name))
            steps.push_back(std::move(step));
        steps.emplace_back(BuildRaceFrontOfTrack);
        SceneManager::RegisterBuilder(name, std::move(steps));
    }
    for (const auto& mode : B::Assets().All<GameBalance::RegimeSettings>()) {
        if (mode->RegimeSceneName().empty()) continue;
        const bool drift = dynamic_cast<const GameBalance::DriftRegimeSettings*>(mode.get()) != nullptr;
        SceneManager::RegisterBuilder(mode->RegimeSceneName(), [drift, autoplay = race.autoplay](Scene&) {
            BuildModeScene(drift, autoplay);
        });
    }
}

} // namespace FrontEndScenes
