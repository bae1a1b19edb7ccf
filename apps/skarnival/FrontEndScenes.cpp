#include "apps/skarnival/FrontEndScenes.h"

#include "apps/skarnival/EndScreens.h"
#include "race/EndOfRace.h"

#include "apps/skarnival/MenuBackdrop.h"
#include "apps/skarnival/WindowRaceLooks.h"
#include "balance/B.h"
#include "balance/DriftRegimeSettings.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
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
void BuildModeScene(bool drift) {
    WindowRaceLooks::Dress();
    if (const auto views = RaceCameraRig::Load(RaceCameraRig::DataFile())) RaceCameraRig::Create(*views);
    EventSystemWithInput();
    if (const auto layout = ControlSchemesLayout::Load(ControlSchemesLayout::DataFile()))
        ControlSchemesCanvas::Create(*layout);
    FrontEndScreens::BuildRaceHud(drift);
    EndScreens::Attach(AddEndGameStatistics(*GameObject::Create("EndOfRace"), drift));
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

void RegisterAll(const FrontEndScreens::Options& options) {
    FrontEndScreens::RegisterTemplates();
    SceneManager::RegisterBuilder(AttentionSceneName, [options](Scene&) { BuildAttentionScene(options); });
    SceneManager::RegisterBuilder(B::GameSettings().MainMenuSceneName(),
                                  [options](Scene& scene) { BuildMainMenuScene(scene, options); });
    for (const std::string& name : TrackLayoutFile::Names(SceneryScenes::LayoutsFolder())) {
        std::vector<SceneBuilder> steps = SceneryScenes::TrackSceneSteps(name);
        steps.emplace_back(BuildRaceFrontOfTrack);
        SceneManager::RegisterBuilder(name, std::move(steps));
    }
    for (const auto& mode : B::Assets().All<GameBalance::RegimeSettings>()) {
        if (mode->RegimeSceneName().empty()) continue;
        const bool drift = dynamic_cast<const GameBalance::DriftRegimeSettings*>(mode.get()) != nullptr;
        SceneManager::RegisterBuilder(mode->RegimeSceneName(), [drift](Scene&) { BuildModeScene(drift); });
    }
}

} // namespace FrontEndScenes
