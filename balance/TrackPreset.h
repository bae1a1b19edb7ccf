#pragma once
// One track as the menus offer it: its scene, laps, computer drivers, mode and prize.
#include "balance/LockedContent.h"

#include <string>

namespace GameBalance {

class RegimeSettings;

class TrackPreset : public LockedContent {
public:
    TrackPreset() = default;
    // Authoring constructor for content tools; the money is a whole amount.
    TrackPreset(std::string trackName, std::string trackIcon, std::string sceneName,
                std::string gameController, int lapsCount, int aisCount,
                AssetRef<GameBalance::RegimeSettings> regimeSettings, int moneyForFirstPlace,
                UnlockType unlock, std::int32_t price, AssetRef<TrackPreset> completeTrackForUnlock);

    const std::string& TrackName() const { return m_TrackName; }
    const std::string& TrackIcon() const { return m_TrackIcon; }
    const std::string& SceneName() const { return m_SceneName; }
    const std::string& GameController() const { return m_GameController; }
    int LapsCount() const { return m_LapsCount; }
    int AIsCount() const { return m_AIsCount; }
    // The track's mode; null only on a record made in code without one.
    GameBalance::RegimeSettings* RegimeSettings() const { return m_RegimeSettings.Get(); }
    float MoneyForFirstPlace() const { return m_MoneyForFirstPlace; }

private:
    friend class ::AssetParser;
    std::string m_TrackName;                                // the track's name in menus
    std::string m_TrackIcon;                                // name of the track's picture
    std::string m_SceneName;                                // name of the track's scene
    std::string m_GameController;                           // name of the race controller template
    int m_LapsCount = 1;                                    // laps of a race
    int m_AIsCount = 3;                                     // number of computer drivers
    AssetRef<GameBalance::RegimeSettings> m_RegimeSettings; // the game mode of this track
    float m_MoneyForFirstPlace = 1000;                      // money for winning
};

} // namespace GameBalance
