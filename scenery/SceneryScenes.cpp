#include "scenery/SceneryScenes.h"

#include "balance/B.h"
#include "balance/DriftRegimeSettings.h"
#include "balance/RegimeSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "race/DriftEndGameStatistics.h"
#include "race/RaceEndGameStatistics.h"
#include "scenery/TrackLayoutFile.h"
#include "scenery/TrackScene.h"

std::filesystem::path SceneryScenes::LayoutsFolder() {
    return B::AssetsFolder() / "tracks" / "layouts";
}

void SceneryScenes::RegisterAll() {
    for (const std::string& name : TrackLayoutFile::Names(LayoutsFolder()))
        SceneManager::RegisterBuilder(name, [name](Scene& scene) {
            if (std::optional<TrackLayout> layout = TrackLayoutFile::Load(LayoutsFolder(), name))
                TrackScene::Build(scene, *layout);
        });
    for (const auto& mode : B::Assets().All<GameBalance::RegimeSettings>()) {
        const std::string& name = mode->RegimeSceneName();
        if (name.empty()) continue;
        // The mode's end-of-race sequence is on its root; the HUD and the end screens come here too.
        const bool drift = dynamic_cast<const GameBalance::DriftRegimeSettings*>(mode.get()) != nullptr;
        SceneManager::RegisterBuilder(name, [name, drift](Scene& scene) {
            GameObject* root = GameObject::Create(name, scene);
            if (drift)
                root->AddComponent<DriftEndGameStatistics>();
            else
                root->AddComponent<RaceEndGameStatistics>();
        });
    }
}
