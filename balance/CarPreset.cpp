/*
 * Builds a car preset from ready-made parts and draws one of its paint options with a random
 * source supplied by the caller.
 */
#include "balance/CarPreset.h"

#include "balance/TrackPreset.h"

namespace GameBalance {

CarPreset::CarPreset(std::string carCaption, std::string carPrefabForSelectMenu, CarTemplate carPrefab,
                     std::vector<CarColorPreset> availibleColors, std::string description, UnlockType unlock,
                     std::int32_t price, AssetRef<TrackPreset> completeTrackForUnlock)
    : LockedContent(unlock, price, std::move(completeTrackForUnlock)), m_CarCaption(std::move(carCaption)),
      m_CarPrefabForSelectMenu(std::move(carPrefabForSelectMenu)), m_CarPrefab(std::move(carPrefab)),
      m_AvailibleColors(std::move(availibleColors)), m_Description(std::move(description)) {}

std::optional<CarColorPreset>
CarPreset::GetRandomColor(const std::function<int(int, int)>& randomRange) const {
    if (m_AvailibleColors.empty()) return std::nullopt;
    // The upper bound is exclusive: three colours ask for [0, 3) and get 0, 1 or 2. If the
    // callback breaks that rule, at() below throws instead of reading past the list.
    int index = randomRange(0, static_cast<int>(m_AvailibleColors.size()));
    return m_AvailibleColors.at(static_cast<std::size_t>(index));
}

} // namespace GameBalance
