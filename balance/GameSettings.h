#pragma once
// Menus, modes, the track list and the computer drivers' names.
#include "balance/Asset.h"
#include "balance/AssetRef.h"

#include <string>
#include <vector>

class AssetParser;

namespace GameBalance {

class RegimeSettings;
class DriftRegimeSettings;
class TrackPreset;

class GameSettings : public Asset {
public:
    GameSettings();

    const std::string& MainMenuSceneName() const { return m_MainMenuSceneName; }
    GameBalance::RegimeSettings* DefaultRegimeSettings() const { return m_DefaultRegimeSettings.Get(); }
    GameBalance::RegimeSettings* RaceRegimeSettings() const { return m_RaceRegimeSettings.Get(); }
    GameBalance::DriftRegimeSettings* DriftRegimeSettings() const { return m_DriftRegimeSettings.Get(); }
    const std::vector<std::string>& BotNames() const { return m_BotNames; }
    // Drops missing tracks from the asset's own list first, then returns that list (menu order).
    std::vector<AssetRef<TrackPreset>>& Tracks() { return RemoveMissing(m_Tracks); }

    // Authoring: appends (duplicates allowed), then drops missing entries.
    void AddAvailableTrack(AssetRef<TrackPreset> track);

private:
    friend class ::AssetParser;
    std::string m_MainMenuSceneName = "MainMenuScene";             // the main-menu scene
    AssetRef<GameBalance::RegimeSettings> m_DefaultRegimeSettings; // mode of a track scene started directly
    AssetRef<GameBalance::RegimeSettings> m_RaceRegimeSettings;    // the race (laps) mode
    AssetRef<GameBalance::DriftRegimeSettings> m_DriftRegimeSettings; // the drift mode
    std::vector<AssetRef<TrackPreset>> m_Tracks;                      // every track, in menu order
    std::vector<std::string> m_BotNames;                              // names given to computer drivers
};

} // namespace GameBalance
