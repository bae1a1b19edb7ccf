/*
 * Builds a track record in code: unlock type, price and prerequisite track go to the LockedContent
 * base, the rest into the track's own fields.
 */
#include "balance/TrackPreset.h"

#include "balance/RegimeSettings.h"

namespace GameBalance {

// Strings and references arrive by value and are moved on, sparing a second copy. The whole-number
// prize is stored as float, exact up to 16777216.
TrackPreset::TrackPreset(std::string trackName, std::string trackIcon, std::string sceneName,
                         std::string gameController, int lapsCount, int aisCount,
                         AssetRef<GameBalance::RegimeSettings> regimeSettings, int moneyForFirstPlace,
                         UnlockType unlock, std::int32_t price, AssetRef<TrackPreset> completeTrackForUnlock)
    : LockedContent(unlock, price, std::move(completeTrackForUnlock)), m_TrackName(std::move(trackName)),
      m_TrackIcon(std::move(trackIcon)), m_SceneName(std::move(sceneName)),
      m_GameController(std::move(gameController)), m_LapsCount(lapsCount), m_AIsCount(aisCount),
      m_RegimeSettings(std::move(regimeSettings)),
      m_MoneyForFirstPlace(static_cast<float>(moneyForFirstPlace)) {}

} // namespace GameBalance
