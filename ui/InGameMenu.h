#pragma once
// The pause menu of a race: Escape or the gamepad's start button opens it over a blocker and stops the
// game clock (with the pause sound snapshot) in a single-player race; continue, restart, settings and
// exit to the main menu. The pause, camera and reset buttons are the touch screen's (hidden on desktop).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Button;
class GameObject;
class Window;

class InGameMenu final : public Behaviour {
public:
    static constexpr int PauseGamepadButton = 7;

    Ref<GameObject> BlockerImage;
    Ref<Button> SetNextCameraButton;
    Ref<Button> RestartCarButton;
    Ref<Button> PauseButton;
    Ref<Button> ContinueButton;
    Ref<Button> RestartButton;
    Ref<Button> SettingsButton;
    Ref<Button> ExitButton;
    Ref<Window> InGameMainMenu;
    Ref<Window> InGameSettings;

    void Show();
    static void SetTimeScale(float scale);
    void RestartScene();
    void Settings();
    void Exit();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnDisableMainMenu();
};
