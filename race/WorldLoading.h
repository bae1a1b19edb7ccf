#pragma once
// The launch parameters of a race session, filled by the menus (or the headless runner) before the
// track scene loads and kept for the whole run: a restart reloads the same scenes with the same values.
#include "balance/AssetRef.h"
#include "balance/CarColorPreset.h"

#include <string>
#include <vector>

namespace GameBalance {
class CarPreset;
class RegimeSettings;
class TrackPreset;
} // namespace GameBalance

class WorldLoading {
public:
    // Laps of a race started without launch parameters.
    static constexpr int DebugLapsCount = 3;

    static GameBalance::CarPreset* PlayerCar() { return s_PlayerCar; }
    static void SetPlayerCar(GameBalance::CarPreset* car) { s_PlayerCar = car; }
    static GameBalance::TrackPreset* LoadingTrack() { return s_LoadingTrack; }
    static void SetLoadingTrack(GameBalance::TrackPreset* track) { s_LoadingTrack = track; }
    static bool IsMultiplayer() { return s_IsMultiplayer; }
    static void SetIsMultiplayer(bool multiplayer) { s_IsMultiplayer = multiplayer; }
    static GameBalance::RegimeSettings* RegimeForDebug() { return s_RegimeForDebug; }
    static void SetRegimeForDebug(GameBalance::RegimeSettings* regime) { s_RegimeForDebug = regime; }

    static std::string PlayerName();
    static bool HasLoadingParams() { return s_PlayerCar != nullptr; }
    static int LapsCount();
    static int AIsCount();
    // The track's mode, else the debug mode, else the game's default mode.
    static GameBalance::RegimeSettings* RegimeSettings();
    static std::vector<AssetRef<GameBalance::CarPreset>> AvailableCars();
    static CarColorPreset SelectedColor();

private:
    static inline GameBalance::CarPreset* s_PlayerCar =
        nullptr; // the player's car; none = no launch parameters
    static inline GameBalance::TrackPreset* s_LoadingTrack = nullptr;      // the track to load
    static inline bool s_IsMultiplayer = false;                            // the session is networked
    static inline GameBalance::RegimeSettings* s_RegimeForDebug = nullptr; // mode of a debug start
};
