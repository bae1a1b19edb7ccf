#pragma once
// The scene builders this folder offers the scene manager: one track scene per layout in the assets'
// layouts folder, named after the layout (a track preset's m_SceneName), and the mode scenes named by
// every mode's m_RegimeSceneName, which load added to a track scene and hold the race HUD later.
#include "engine/core/SceneManager.h"

#include <filesystem>
#include <string>
#include <vector>

namespace SceneryScenes {
// assets/tracks/layouts of the balance data's folder.
std::filesystem::path LayoutsFolder();
// Registers with the current engine's scene manager. A layout is read when its scene loads; one that
// cannot be read logs the error and leaves the scene empty.
void RegisterAll();
// A track scene's build as a loading screen shows it: the road (the layout read and the geometry
// made), the scenery, then the race (grid and controller, which makes the cars as it wakes).
std::vector<SceneBuilder> TrackSceneSteps(const std::string& layoutName);
} // namespace SceneryScenes
