#pragma once
// Which of the game's scenes is showing, by the scene names the balance data gives.
namespace Scenes {
// The active scene is the main menu (GameSettings' main-menu scene); false without balance data.
bool InMainMenuScene();
} // namespace Scenes
