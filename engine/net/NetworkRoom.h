#pragma once
// The room this client is in: options, custom properties and players by actor number.
#include "engine/net/NetworkPlayer.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct NetworkRoom {
    std::string Name;
    std::uint8_t MaxPlayers = 0;
    bool IsOpen = true;
    bool IsVisible = true;
    Properties CustomProperties;
    std::vector<std::string> LobbyKeys;
    std::map<int, NetworkPlayer> Players; // by actor number, lowest first
    int MasterClientActor = 0;

    int PlayerCount() const { return static_cast<int>(Players.size()); }
    const NetworkPlayer* Player(int actor) const {
        auto found = Players.find(actor);
        return found == Players.end() ? nullptr : &found->second;
    }
};
