/*
 * Owns the active component and lends its sign-in state to the saved games, achievements and
 * leaderboards. Those parts hold callbacks instead of a copy of the state, so Authenticate and
 * SignOut take effect at their next request. All three work on the same account folder.
 */
#include "engine/services/GameServices.h"

#include "engine/core/Log.h"

std::unique_ptr<GameServices> GameServices::s_Active;

// The parts take their folder from m_Config, which must therefore stay declared before them.
GameServices::GameServices(GameServicesConfig config)
    : m_Config(std::move(config)),
      m_SavedGames(AccountFolder(m_Config.accountFolder), [this] { return CanUseSavedGames(); }),
      m_Achievements(AccountFolder(m_Config.accountFolder), [this] { return m_Authenticated; }),
      m_Leaderboards(AccountFolder(m_Config.accountFolder),
                     [this] { return m_Authenticated ? m_Config.playerName : std::string(); }) {}

GameServices& GameServices::Activate(GameServicesConfig config) {
    // The new component is built before the old one is destroyed; references to the old one are
    // invalid afterwards.
    s_Active = std::make_unique<GameServices>(std::move(config));
    if (s_Active->m_Config.debugLogging)
        Log::Info("Game services: account folder " + s_Active->m_Config.accountFolder.string());
    return *s_Active;
}

GameServices* GameServices::Active() {
    return s_Active.get();
}

void GameServices::Authenticate(const std::function<void(bool)>& completed) {
    // A refused sign-in leaves the folder uncreated, and a folder that cannot be created refuses
    // the sign-in.
    m_Authenticated = m_Config.signInSucceeds && AccountFolder(m_Config.accountFolder).Prepare();
    if (m_Config.debugLogging)
        Log::Info(std::string("Game services: sign-in ") + (m_Authenticated ? "granted" : "refused"));
    if (completed) completed(m_Authenticated);
}

void GameServices::ShowAchievementsUI() {
    if (!OnShowAchievements.HasSubscribers()) Log::Warning("Game services: no achievements screen");
    OnShowAchievements.Invoke();
}

void GameServices::ShowLeaderboardUI() {
    if (!OnShowLeaderboards.HasSubscribers()) Log::Warning("Game services: no leaderboard screen");
    OnShowLeaderboards.Invoke();
}
