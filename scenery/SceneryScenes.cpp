/*
 * Registers a builder by name for each track layout and for each mode that names a scene.
 * Registration takes just the layouts' names; a builder loads its own layout when it runs, from
 * the folder as it is then.
 */
#include "scenery/SceneryScenes.h"

#include "balance/B.h"
#include "balance/RegimeSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "scenery/TrackLayoutFile.h"
#include "scenery/TrackScene.h"

std::filesystem::path SceneryScenes::LayoutsFolder() {
    return B::AssetsFolder() / "tracks" / "layouts";
}

void SceneryScenes::RegisterAll() {
    // Each builder keeps a copy of the name, as it runs after the loop's variable is gone.
    for (const std::string& name : TrackLayoutFile::Names(LayoutsFolder()))
        SceneManager::RegisterBuilder(name, [name](Scene& scene) {
            if (std::optional<TrackLayout> layout = TrackLayoutFile::Load(LayoutsFolder(), name))
                TrackScene::Build(scene, *layout);
        });
    for (const auto& mode : B::Assets().All<GameBalance::RegimeSettings>()) {
        const std::string& name = mode->RegimeSceneName();
        if (name.empty()) continue;
        // The HUD and end screens of the mode come here; for now the scene holds its root only.
        SceneManager::RegisterBuilder(name, [name](Scene& scene) { GameObject::Create(name, scene); });
    }
}
