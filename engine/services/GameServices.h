#pragma once
// The game-services component, served locally: player sign-in, cloud saved games, achievements and
// leaderboards, all kept in a folder that stands for the player's online account. There is one per process
// once activated (like the platform's own); callbacks run on the calling (main) thread before the call
// returns. Its screens belong to the menus: they subscribe to the two Show requests.
#include "engine/core/Event.h"
#include "engine/services/Achievements.h"
#include "engine/services/Leaderboards.h"
#include "engine/services/SavedGames.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

struct GameServicesConfig {
    std::filesystem::path accountFolder; // the folder standing for the online account
    bool signInSucceeds = true;          // whether authentication is granted (to play the signed-out paths)
    std::string playerName = "Player";   // the signed-in player's display name on leaderboards
    bool savedGamesEnabled = true;       // cloud saved games offered; when off their requests fail
    bool debugLogging = false;           // log every request
};

class GameServices {
public:
    explicit GameServices(GameServicesConfig config);
    // Its parts call back into it, so it stays where it was made.
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // Makes `config` the process's active game-services platform, replacing any earlier one.
    static GameServices& Activate(GameServicesConfig config);
    // The active platform, or null before Activate.
    static GameServices* Active();

    // Authenticates the local user; `completed` gets whether it succeeded.
    void Authenticate(const std::function<void(bool success)>& completed);
    bool IsAuthenticated() const { return m_Authenticated; }
    void SignOut() { m_Authenticated = false; }

    SavedGames& SavedGame() { return m_SavedGames; }
    ::Achievements& Achievement() { return m_Achievements; }
    ::Leaderboards& Leaderboard() { return m_Leaderboards; }

    // Asked by the game's menu controls; the screens subscribe.
    void ShowAchievementsUI();
    void ShowLeaderboardUI();
    Event<> OnShowAchievements;
    Event<> OnShowLeaderboards;

    const GameServicesConfig& Config() const { return m_Config; }

private:
    bool CanUseSavedGames() const { return m_Authenticated && m_Config.savedGamesEnabled; }

    GameServicesConfig m_Config;
    bool m_Authenticated = false; // the local user is signed in
    SavedGames m_SavedGames;
    ::Achievements m_Achievements;
    ::Leaderboards m_Leaderboards;
    static std::unique_ptr<GameServices> s_Active; // the active platform component
};
