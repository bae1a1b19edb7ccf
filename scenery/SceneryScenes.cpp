/*
 * Turns track layouts and race modes into builders registered under scene names. A track loads in
 * three steps sharing one record: the first reads the layout and makes the geometry, the second
 * builds the scenery and yields the positioning system, the third hands both to the race. They
 * must run in that order.
 */
#include "scenery/SceneryScenes.h"

#include "balance/B.h"
#include "balance/DriftRegimeSettings.h"
#include "balance/RegimeSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "race/EndOfRace.h"
#include "race/PositioningSystem.h"
#include "scenery/TrackBuilder.h"
#include "scenery/TrackLayoutFile.h"
#include "scenery/TrackScene.h"

std::filesystem::path SceneryScenes::LayoutsFolder() {
    return B::AssetsFolder() / "tracks" / "layouts";
}

namespace {
// What one load of a track scene carries from step to step.
struct TrackBuild {
    std::optional<TrackLayout> layout;
    TrackGeometry geometry;
    // Stays null if the layout did not load, so the race step does nothing.
    PositioningSystem* system = nullptr;
};
} // namespace

std::vector<SceneBuilder> SceneryScenes::TrackSceneSteps(const std::string& name) {
    // Shared by the three steps, which outlive this call; it is cleared at both ends of a load, so
    // a reload starts empty.
    auto build = std::make_shared<TrackBuild>();
    return {
        [build, name](Scene&) {
            *build = TrackBuild{};
            build->layout = TrackLayoutFile::Load(LayoutsFolder(), name);
            if (build->layout) build->geometry = TrackBuilder::Build(*build->layout);
        },
        [build](Scene& scene) {
            if (build->layout)
                build->system = TrackScene::BuildScenery(scene, *build->layout, build->geometry);
        },
        [build](Scene& scene) {
            if (build->system) TrackScene::BuildRace(scene, build->geometry, *build->system);
            *build = TrackBuild{};
        },
    };
}

void SceneryScenes::RegisterAll() {
    for (const std::string& name : TrackLayoutFile::Names(LayoutsFolder()))
        SceneManager::RegisterBuilder(name, TrackSceneSteps(name));
    for (const auto& mode : B::Assets().All<GameBalance::RegimeSettings>()) {
        const std::string& name = mode->RegimeSceneName();
        if (name.empty()) continue;
        // The bare mode scene (no window): its root carries the end-of-race sequence.
        const bool drift = dynamic_cast<const GameBalance::DriftRegimeSettings*>(mode.get()) != nullptr;
        // Captures copies, because the builder can run after this loop's variables are gone.
        SceneManager::RegisterBuilder(name, [name, drift](Scene& scene) {
            AddEndGameStatistics(*GameObject::Create(name, scene), drift);
        });
    }
}
