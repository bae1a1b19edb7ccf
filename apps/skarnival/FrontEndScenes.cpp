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

#include <nlohmann/json.hpp>

#include <fstream>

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
    std::ifstream in(file);
    const std::string where = file.string() + ": ";
    if (!in) {
        Log::Error(where + "cannot be read");
        return std::nullopt;
    }
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false, true);
    if (!json.is_object()) {
        Log::Error(where + "not a JSON object");
        return std::nullopt;
    }
    FrontEndScreens::Options options;
    const std::pair<const char*, std::string FrontEndScreens::Options::*> fields[] = {
        {"DeveloperPageUrl", &FrontEndScreens::Options::DeveloperPageUrl},
        {"VersionText", &FrontEndScreens::Options::VersionText}};
    for (const auto& [key, value] : json.items()) {
        const auto field = std::find_if(std::begin(fields), std::end(fields),
                                        [&key](const auto& f) { return key == f.first; });
        if (field == std::end(fields)) {
            Log::Error(where + "unknown field '" + key + "'");
            return std::nullopt;
        }
        if (!value.is_string()) {
            Log::Error(where + "field '" + key + "': expected a string");
            return std::nullopt;
        }
        options.*(field->second) = value.get<std::string>();
    }
    options.NextSceneName = B::GameSettings().MainMenuSceneName();
    return options;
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
