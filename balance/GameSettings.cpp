/*
 * Supplies the default driver names and appends tracks; cleaning runs after the append, so a track
 * that is itself missing does not stay.
 */
#include "balance/GameSettings.h"

#include "balance/DriftRegimeSettings.h"
#include "balance/TrackPreset.h"

namespace GameBalance {

GameSettings::GameSettings()
    : m_BotNames{"Mason(b)",   "Emma(b)",    "Sofia(b)", "William(b)",
                 "Natalie(b)", "Michael(b)", "Emily(b)", "Jacob(b)"} {}

void GameSettings::AddAvailableTrack(AssetRef<TrackPreset> track) {
    m_Tracks.push_back(std::move(track));
    RemoveMissing(m_Tracks);
}

} // namespace GameBalance
