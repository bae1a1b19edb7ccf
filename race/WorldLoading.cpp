/*
 * Answers questions about the session from the static launch parameters, falling back to debug or
 * default values when they are not set.
 */
#include "race/WorldLoading.h"

#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "playerdata/GameOptions.h"
#include "playerdata/PlayerProfile.h"

std::string WorldLoading::PlayerName() {
    return PlayerProfile::NickName();
}

int WorldLoading::LapsCount() {
    // Needs both a player car and a track; with either absent the race has 3 laps.
    return HasLoadingParams() && s_LoadingTrack ? s_LoadingTrack->LapsCount() : DebugLapsCount;
}

int WorldLoading::AIsCount() {
    // Unlike the lap count, this does not need a player car, only a track and the option switched
    // on.
    if (!GameOptions::EnableAI() || !s_LoadingTrack) return 0;
    return s_LoadingTrack->AIsCount();
}

GameBalance::RegimeSettings* WorldLoading::RegimeSettings() {
    if (s_LoadingTrack && s_LoadingTrack->RegimeSettings()) return s_LoadingTrack->RegimeSettings();
    if (s_RegimeForDebug) return s_RegimeForDebug;
    return B::GameSettings().DefaultRegimeSettings();
}

std::vector<AssetRef<GameBalance::CarPreset>> WorldLoading::AvailableCars() {
    GameBalance::RegimeSettings* regime = RegimeSettings();
    return regime ? regime->AvailableCars() : std::vector<AssetRef<GameBalance::CarPreset>>{};
}

CarColorPreset WorldLoading::SelectedColor() {
    // With no car chosen there is no saved colour to look up, so a default preset is returned.
    return s_PlayerCar ? PlayerProfile::GetCarColor(*s_PlayerCar) : CarColorPreset{};
}
