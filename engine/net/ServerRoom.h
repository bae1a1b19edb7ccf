#pragma once
// One room on the server: its options, properties, players by actor number and networked objects.
#include "engine/net/Messages.h"

#include <string>
#include <vector>

struct ServerSession;

struct ServerView {
    int ViewId = 0;
    int Owner = 0; // actor number
    std::string TemplateName;
    std::vector<PropertyValue> Data;
};

class ServerRoom {
public:
    std::string Name;
    std::uint8_t MaxPlayers = 0;
    bool IsOpen = true;
    bool IsVisible = true;
    Properties CustomProperties;
    std::vector<std::string> LobbyKeys;
    std::vector<ServerSession*> Members; // in actor order: new actors are always the highest
    int MasterActor = 0;
    int NextActor = 1;
    int NextViewId = 1;
    std::vector<ServerView> Views;

    ServerSession* FindActor(int actor) const;
    const ServerView* FindView(int viewId) const;
    bool IsFull() const { return Members.size() >= MaxPlayers; }
    // The directory entry, with only the lobby-visible properties.
    RoomListing Listing(const std::string& host) const;
};
