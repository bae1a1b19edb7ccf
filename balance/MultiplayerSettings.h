#pragma once
// Online play: regions, ping bands, the tracks and cars of online rooms, room size, finish countdown,
// remote-car smoothing, nickname labels and the texts of lost connections.
#include "balance/Asset.h"
#include "balance/AssetRef.h"
#include "balance/ServerName.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class AssetParser;

namespace GameBalance {

class TrackPreset;
class CarPreset;

class MultiplayerSettings : public Asset {
public:
    MultiplayerSettings();

    const std::vector<ServerName>& Servers() const { return m_Servers; }
    float PingUpdateSettings() const { return m_PingUpdateSettings; }
    const std::string& BadPingSprite() const { return m_BadPingSprite; }
    const std::string& MediumPingSprite() const { return m_MediumPingSprite; }
    const std::string& GoodPingSprite() const { return m_GoodPingSprite; }
    const std::string& VeryGoodPingSprite() const { return m_VeryGoodPingSprite; }
    int MediumPing() const { return m_MediumPing; }
    int GoodPing() const { return m_GoodPing; }
    int VeryGoodPing() const { return m_VeryGoodPing; }
    // Both lists drop missing entries from the asset's own list first, then return it.
    std::vector<AssetRef<TrackPreset>>& AvailableTracksForMultiplayer() {
        return RemoveMissing(m_AvailableTracksForMultiplayer);
    }
    std::vector<AssetRef<CarPreset>>& AvailableCarsForMultiplayer() {
        return RemoveMissing(m_AvailableCarsForMultiplayer);
    }
    std::uint8_t MaxPlayersInRoom() const { return m_MaxPlayersInRoom; }
    float WaitOtherPlayersTime() const { return m_WaitOtherPlayersTime; }
    int SecondsToEndGame() const { return m_SecondsToEndGame; }
    float SlowPosSyncLerp() const { return m_SlowPosSyncLerp; }
    float SlowRotSyncLerp() const { return m_SlowRotSyncLerp; }
    float FastPosSyncLerp() const { return m_FastPosSyncLerp; }
    float FastRotSyncLerp() const { return m_FastRotSyncLerp; }
    float DistanceFastSync() const { return m_DistanceFastSync; }
    float DistanceTeleport() const { return m_DistanceTeleport; }
    bool EnableAiForDebug() const { return m_EnableAiForDebug; }
    const std::string& ShowNickNameCode() const { return m_ShowNickNameCode; }
    const std::string& NickNameInWorld() const { return m_NickNameInWorld; }
    float NickNameY() const { return m_NickNameY; }
    const std::vector<Color>& NickNameColors() const { return m_NickNameColors; }
    const std::map<std::string, std::string>& DisconnectCauseStrings() const {
        return m_DisconnectCauseStrings;
    }

    // The text shown for a lost connection: the entry for the cause's name, else the name itself.
    // (The message dialog that shows it, and the silent client-requested case, belong to the UI.)
    std::string DisconnectCauseText(std::string_view causeName) const;

    // Authoring: both drop missing entries first, then append (duplicates allowed).
    void AddAvailableTrack(AssetRef<TrackPreset> track);
    void AddAvailableCar(AssetRef<CarPreset> car);

private:
    friend class ::AssetParser;
    std::vector<ServerName> m_Servers; // regions offered in the lobby
    float m_PingUpdateSettings = 1;    // s between ping publications
    std::string m_BadPingSprite;       // ping icon above m_MediumPing
    std::string m_MediumPingSprite;    // ping icon up to m_MediumPing
    std::string m_GoodPingSprite;      // ping icon up to m_GoodPing
    std::string m_VeryGoodPingSprite;  // ping icon up to m_VeryGoodPing
    int m_MediumPing = 150;            // upper bound of the medium band, ms
    int m_GoodPing = 100;              // upper bound of the good band, ms
    int m_VeryGoodPing = 50;           // upper bound of the very good band, ms
    std::vector<AssetRef<TrackPreset>> m_AvailableTracksForMultiplayer; // tracks of online rooms
    std::vector<AssetRef<CarPreset>> m_AvailableCarsForMultiplayer;     // cars of online rooms
    std::uint8_t m_MaxPlayersInRoom = 4;                                // room capacity
    float m_WaitOtherPlayersTime = 3;       // s the loading screen waits once all have loaded
    int m_SecondsToEndGame = 20;            // s of the online finish countdown
    float m_SlowPosSyncLerp = 0.1f;         // position factor per update, near the received pose
    float m_SlowRotSyncLerp = 0.1f;         // rotation factor, same case
    float m_FastPosSyncLerp = 0.3f;         // position factor from m_DistanceFastSync on
    float m_FastRotSyncLerp = 0.3f;         // rotation factor, same case
    float m_DistanceFastSync = 2;           // m from which the fast factors apply
    float m_DistanceTeleport = 5;           // m from which a remote car jumps
    std::string m_ShowNickNameCode = "Tab"; // key that shows or hides nicknames
    std::string m_NickNameInWorld;          // nickname label template name
    float m_NickNameY = 2.3f;               // label height above the car, m
    std::vector<Color> m_NickNameColors;    // nickname colours; at least one
    bool m_EnableAiForDebug = false;        // test: a computer driver drives the local car online
    std::map<std::string, std::string> m_DisconnectCauseStrings; // cause name -> text
};

} // namespace GameBalance
