/*
 * Sets the default texts for three lost-connection causes, looks causes up, and extends the online
 * track and car lists.
 */
#include "balance/MultiplayerSettings.h"

#include "balance/CarPreset.h"
#include "balance/TrackPreset.h"

namespace GameBalance {

MultiplayerSettings::MultiplayerSettings()
    : m_DisconnectCauseStrings{{"ServerTimeout", "Server timeout"},
                               {"MaxCcuReached", "Max CCU has reached, try connecting later."},
                               {"ClientTimeout", "Client timeout"}} {}

std::string MultiplayerSettings::DisconnectCauseText(std::string_view causeName) const {
    // The map is keyed by std::string, so the view is copied for the lookup.
    auto found = m_DisconnectCauseStrings.find(std::string(causeName));
    return found == m_DisconnectCauseStrings.end() ? std::string(causeName) : found->second;
}

void MultiplayerSettings::AddAvailableTrack(AssetRef<TrackPreset> track) {
    // Cleaning comes before the append, so a missing track passed in stays until the next cleanup.
    RemoveMissing(m_AvailableTracksForMultiplayer);
    m_AvailableTracksForMultiplayer.push_back(std::move(track));
}

void MultiplayerSettings::AddAvailableCar(AssetRef<CarPreset> car) {
    RemoveMissing(m_AvailableCarsForMultiplayer);
    m_AvailableCarsForMultiplayer.push_back(std::move(car));
}

} // namespace GameBalance
