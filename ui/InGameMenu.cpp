/*
 * Runs the pause menu through the shared window stack rather than by showing its windows itself.
 * Start connects the buttons, and Update watches for the pause keys while no window is open. Show
 * opens the menu and stops the clock. Closing goes the other way round: the stack disables the
 * menu window, its OnDisableAction calls OnDisableMainMenu, and only there do the blocker go and
 * the clock run again. Restart and exit do not wait for that path and start the clock themselves
 * before loading.
 */
#include "ui/InGameMenu.h"

#include "balance/B.h"
#include "balance/GameSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "playerdata/GameOptions.h"
#include "race/GameController.h"
#include "race/WorldLoading.h"
#include "ui/CameraController.h"
#include "ui/LoadingScreenUI.h"
#include "ui/Window.h"
#include "ui/WindowsController.h"
#include "vehicle/CarController.h"

namespace {
void Wire(const Ref<Button>& button, const void* owner, std::function<void()> handler) {
    // The owner tags the handler in the event's list, which is how OnDestroy later takes one out
    // again. An empty button reference adds nothing, so a layout may leave a button out.
    if (Button* b = button.Get()) b->onClick.Add(owner, std::move(handler));
}
} // namespace

void InGameMenu::Start() {
    if (GameObject* blocker = BlockerImage.Get()) blocker->SetActive(false);
    Wire(SetNextCameraButton, this, [] {
        if (CameraController* cameras = CameraController::Instance()) cameras->SetNextCamera();
    });
    Wire(RestartCarButton, this, [] {
        if (CarController* car = GameController::PlayerCar()) car->ResetPosition();
    });
    Wire(PauseButton, this, [this] { Show(); });
    // Continue only asks the stack to go back; the clock restarts through OnDisableMainMenu once
    // the window is disabled, so the button and the back key end the pause the same way.
    Wire(ContinueButton, this, [] {
        if (WindowsController* stack = WindowsController::Instance()) stack->OnBack(false);
    });
    Wire(SettingsButton, this, [this] { Settings(); });
    Wire(ExitButton, this, [this] { Exit(); });
    if (Window* menu = InGameMainMenu.Get()) menu->OnDisableAction.Add(this, [this] { OnDisableMainMenu(); });
    // One player can't reload a shared race, so the button is greyed out and gets no handler at
    // all.
    if (WorldLoading::IsMultiplayer()) {
        if (Button* restart = RestartButton.Get()) restart->SetInteractable(false);
    } else {
        Wire(RestartButton, this, [this] { RestartScene(); });
    }
}

void InGameMenu::Update() {
    const WindowsController* stack = WindowsController::Instance();
    const Window* menu = InGameMainMenu.Get();
    // While a window is open the key belongs to the stack. Without this test, the press that
    // closes a window could open the menu again.
    if (stack && stack->CurrentWindow()) return;
    if (menu && menu->gameObject()->activeSelf()) return;
    if (GameController::RaceIsEnded()) return;
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetJoystickButtonDown(PauseGamepadButton)) {
        Show();
        if (EventSystem* events = EventSystem::current())
            if (ContinueButton) events->SetSelected(ContinueButton.Get());
    }
}

void InGameMenu::Show() {
    // The blocker goes up before the window opens, and Show does the same in multiplayer, where
    // only the clock is left alone.
    if (GameObject* blocker = BlockerImage.Get()) blocker->SetActive(true);
    if (WindowsController* stack = WindowsController::Instance()) stack->OpenWindow(InGameMainMenu.Get());
    SetTimeScale(0);
}

void InGameMenu::OnDisableMainMenu() {
    const WindowsController* stack = WindowsController::Instance();
    // The menu is also disabled when another window, such as the settings, takes its place. The
    // stack then still has history, so the race stays paused behind the blocker.
    if (stack && stack->HasWindowsHistory()) return;
    if (GameObject* blocker = BlockerImage.Get()) blocker->SetActive(false);
    SetTimeScale(1);
}

void InGameMenu::SetTimeScale(float scale) {
    // A multiplayer race goes on for the others, so its clock is never touched from here, neither
    // to stop it nor to start it.
    if (WorldLoading::IsMultiplayer()) return;
    Time::SetTimeScale(scale);
    // Must follow the new scale, so that the mixer is updated for the state just set.
    GameOptions::UpdateAudioMixer();
}

void InGameMenu::RestartScene() {
    // The time scale belongs to the whole game, not to the scene; left at 0 it would carry over
    // into the reloaded race.
    SetTimeScale(1);
    LoadingScreenUI::ReloadCurrentScene();
}

void InGameMenu::Settings() {
    if (WindowsController* stack = WindowsController::Instance()) stack->OpenWindow(InGameSettings.Get());
}

void InGameMenu::Exit() {
    SetTimeScale(1);
    GameController::LeaveRoom();
    LoadingScreenUI::LoadScene(B::GameSettings().MainMenuSceneName(), LoadSceneMode::Single);
}

void InGameMenu::OnDestroy() {
    StopAllCoroutines();
    // The handler holds a bare this pointer, so it has to leave the window's list before this
    // object goes.
    if (Window* menu = InGameMainMenu.Get()) menu->OnDisableAction.Remove(this);
}
