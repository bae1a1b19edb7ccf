#pragma once
// The main menu, root window of the main-menu scene: start a race, play online, settings, best
// results, quit, and the developer's page. Until the track window exists, start loads a race on the
// first track with the mode's first car; until online play exists, the multiplayer button says so.
#include "engine/core/Ref.h"
#include "ui/WindowWithShowHideAnimators.h"

#include <string>

class Button;

class MainMenuUI final : public WindowWithShowHideAnimators {
public:
    Ref<Button> StartMultiplayerButton;
    Ref<Button> StartGameButton;
    Ref<Button> SettingsButton;
    Ref<Button> ResultsButton;
    Ref<Button> QuitButton;
    Ref<Button> DeveloperPageButton;
    Ref<Button> GameServicesButton;
    Ref<Window> MultiplayerWindow; // none until online play exists
    Ref<Window> SelectTrackWindow; // none until the track window exists
    Ref<Window> SettingsWindow;
    Ref<Window> ResultsWindow;
    Ref<Window> GameServicesWindow; // sign-in, achievements and the leaderboard
    std::string DeveloperPageUrl;   // the maker's page, a setting

    static constexpr const char* OnlineComingText =
        "Online races are coming soon.\nRace the computer drivers meanwhile!";

    void StartGame();
    void StartMultiplayer();
    void Settings();
    void Results();
    void Quit();
    void OpenDeveloperPage();
    void GameServices();

protected:
    void Awake() override;
};
