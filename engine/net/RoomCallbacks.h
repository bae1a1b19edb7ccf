#pragma once
// What the room service tells the game. Every method has an empty default, so a listener overrides only
// what it handles. All of them run on the game's main thread, from RoomClient::Service in the frame loop.
#include "engine/net/DisconnectCause.h"
#include "engine/net/ErrorCode.h"
#include "engine/net/Messages.h"
#include "engine/net/NetworkPlayer.h"
#include "engine/net/NetworkView.h"

#include <string>
#include <vector>

class IRoomCallbacks {
public:
    virtual ~IRoomCallbacks() = default;

    // Connection.
    virtual void OnConnected() {}         // the transport is up
    virtual void OnConnectedToMaster() {} // the server accepted us (again after leaving a room)
    virtual void OnDisconnected(DisconnectCause) {}

    // Lobby.
    virtual void OnJoinedLobby() {}
    virtual void OnLeftLobby() {}
    // Rooms that changed (the whole list right after joining the lobby); Removed ones are gone or hidden.
    virtual void OnRoomListUpdate(const std::vector<RoomListing>&) {}

    // Matchmaking.
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnLeftRoom() {}

    // In a room.
    virtual void OnPlayerEnteredRoom(const NetworkPlayer&) {}
    virtual void OnPlayerLeftRoom(const NetworkPlayer&) {}
    virtual void OnMasterClientSwitched(const NetworkPlayer& /*newMaster*/) {}
    virtual void OnRoomPropertiesUpdate(const Properties& /*changed*/) {}
    virtual void OnPlayerPropertiesUpdate(const NetworkPlayer&, const Properties& /*changed*/) {}
    virtual void OnEvent(std::uint8_t /*code*/, const std::vector<PropertyValue>& /*content*/,
                         int /*senderActor*/) {}
    virtual void OnInstantiate(const NetworkViewInfo&) {}
    virtual void OnViewDestroyed(int /*viewId*/) {}
    // Any other refused operation (a property change by a non-master, a kick of oneself, ...).
    virtual void OnOperationFailed(MessageType /*operation*/, int /*code*/, const std::string& /*message*/) {}
};
