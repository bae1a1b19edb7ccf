/*
 * Turns the main menu's buttons into windows on the shared stack, a race load or a platform call.
 * Awake binds each button to a public method. The two start methods also set the multiplayer flag
 * in WorldLoading, which outlives this scene and which the race reads later. When no track window
 * is set, StartGame goes on to LoadFirstRace, which fills in WorldLoading before it asks for the
 * scenes.
 */
#include "ui/MainMenuUI.h"

#include "balance/B.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "engine/render/Platform.h"
#include "engine/ui/Button.h"
#include "race/WorldLoading.h"
#include "ui/LoadingScreenUI.h"
#include "ui/MessageBox.h"
#include "ui/WindowsController.h"

namespace {

void OpenInStack(const Ref<Window>& window) {
    // In a scene without a window stack the button does nothing.
    if (WindowsController* stack = WindowsController::Instance()) stack->OpenWindow(window.Get());
}

void Wire(const Ref<Button>& button, const void* owner, std::function<void()> handler) {
    if (Button* b = button.Get()) b->onClick.Add(owner, std::move(handler));
}

// The race the start button runs until the track window exists: the first track, the mode's first car.
void LoadFirstRace() {
    const auto& tracks = B::GameSettings().Tracks();
    // With no track, mode or car to start with, the function returns before WorldLoading is
    // touched, and the menu stays as it is.
    if (tracks.empty()) return;
    GameBalance::TrackPreset* track = tracks.front().Get();
    GameBalance::RegimeSettings* mode = track ? track->RegimeSettings() : nullptr;
    if (!mode || mode->AvailableCars().empty()) return;
    // Track and car are stored before the load, because the loading screen reads the track's name
    // from WorldLoading as soon as it opens.
    WorldLoading::SetLoadingTrack(track);
    WorldLoading::SetPlayerCar(mode->AvailableCars().front().Get());
    LoadingScreenUI::LoadScene(track->SceneName(), mode->RegimeSceneName());
}

} // namespace

void MainMenuUI::Awake() {
    Wire(StartGameButton, this, [this] { StartGame(); });
    Wire(StartMultiplayerButton, this, [this] { StartMultiplayer(); });
    Wire(SettingsButton, this, [this] { Settings(); });
    Wire(ResultsButton, this, [this] { Results(); });
    Wire(QuitButton, this, [this] { Quit(); });
    Wire(DeveloperPageButton, this, [this] { OpenDeveloperPage(); });
    Wire(GameServicesButton, this, [this] { GameServices(); });
}

void MainMenuUI::StartGame() {
    // Cleared on both routes: a flag left from an earlier visit to the online window would make
    // the pause menu treat a single-player race as a shared one.
    WorldLoading::SetIsMultiplayer(false);
    if (SelectTrackWindow)
        OpenInStack(SelectTrackWindow);
    else
        LoadFirstRace();
}

void MainMenuUI::StartMultiplayer() {
    // Leaves before the flag is set, so a player who only sees the message is not marked as
    // online.
    if (!MultiplayerWindow) {
        MessageBox::Show(OnlineComingText);
        return;
    }
    WorldLoading::SetIsMultiplayer(true);
    OpenInStack(MultiplayerWindow);
}

void MainMenuUI::Settings() {
    OpenInStack(SettingsWindow);
}

void MainMenuUI::Results() {
    OpenInStack(ResultsWindow);
}

void MainMenuUI::Quit() {
    Platform::Quit();
}

void MainMenuUI::GameServices() {
    OpenInStack(GameServicesWindow);
}

void MainMenuUI::OpenDeveloperPage() {
    Platform::OpenUrl(DeveloperPageUrl);
}
