#include "balance/Scenes.h"

#include "balance/B.h"
#include "balance/GameSettings.h"
#include "engine/core/SceneManager.h"

namespace Scenes {

bool InMainMenuScene() {
    return B::LoadError().empty() &&
           SceneManager::GetActiveScene().name() == B::GameSettings().MainMenuSceneName();
}

} // namespace Scenes
