#pragma once
// A room client for tests with a record of every callback it received, and a pump that services a set
// of them until a condition holds.
#include "engine/net/RoomClient.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

struct ReceivedEvent {
    std::uint8_t Code;
    std::vector<PropertyValue> Content;
    int Sender;
};

struct Failure {
    MessageType Operation;
    int Code;
    std::string Message;
};

class TestPeer : public IRoomCallbacks {
public:
    explicit TestPeer(const std::string& nickname, RoomClientSettings settings = {});
    ~TestPeer() override;

    RoomClient Client;
    bool ConnectedToMaster = false;
    bool JoinedLobby = false;
    bool Joined = false;
    bool Created = false;
    int LeftRoomCount = 0;
    std::optional<DisconnectCause> Disconnected;
    std::vector<Failure> Failures;
    std::vector<std::vector<RoomListing>> RoomUpdates;
    std::vector<NetworkPlayer> Entered, Left, MasterSwitches;
    std::vector<Properties> RoomChanges;
    std::vector<std::pair<int, Properties>> PlayerChanges;
    std::vector<ReceivedEvent> Events;
    std::vector<NetworkViewInfo> Instantiated;
    std::vector<int> Destroyed;

    void OnConnectedToMaster() override { ConnectedToMaster = true; }
    void OnDisconnected(DisconnectCause cause) override { Disconnected = cause; }
    void OnJoinedLobby() override { JoinedLobby = true; }
    void OnRoomListUpdate(const std::vector<RoomListing>& rooms) override { RoomUpdates.push_back(rooms); }
    void OnCreatedRoom() override { Created = true; }
    void OnCreateRoomFailed(int code, const std::string& m) override {
        Failures.push_back({MessageType::CreateRoom, code, m});
    }
    void OnJoinedRoom() override { Joined = true; }
    void OnJoinRoomFailed(int code, const std::string& m) override {
        Failures.push_back({MessageType::JoinRoom, code, m});
    }
    void OnJoinRandomFailed(int code, const std::string& m) override {
        Failures.push_back({MessageType::JoinRandomRoom, code, m});
    }
    void OnLeftRoom() override {
        ++LeftRoomCount;
        Joined = false;
    }
    void OnPlayerEnteredRoom(const NetworkPlayer& p) override { Entered.push_back(p); }
    void OnPlayerLeftRoom(const NetworkPlayer& p) override { Left.push_back(p); }
    void OnMasterClientSwitched(const NetworkPlayer& p) override { MasterSwitches.push_back(p); }
    void OnRoomPropertiesUpdate(const Properties& changed) override { RoomChanges.push_back(changed); }
    void OnPlayerPropertiesUpdate(const NetworkPlayer& p, const Properties& changed) override {
        PlayerChanges.emplace_back(p.ActorNumber, changed);
    }
    void OnEvent(std::uint8_t code, const std::vector<PropertyValue>& content, int sender) override {
        Events.push_back({code, content, sender});
    }
    void OnInstantiate(const NetworkViewInfo& view) override { Instantiated.push_back(view); }
    void OnViewDestroyed(int viewId) override { Destroyed.push_back(viewId); }
    void OnOperationFailed(MessageType op, int code, const std::string& m) override {
        Failures.push_back({op, code, m});
    }

    bool HasFailure(MessageType op, ErrorCode code) const;
};

// Services every peer until `done` holds or `seconds` pass; returns whether it held.
bool PumpUntil(std::initializer_list<TestPeer*> peers, const std::function<bool()>& done,
               double seconds = 10);
// Services every peer for `seconds` (to see that something does not happen).
void PumpFor(std::initializer_list<TestPeer*> peers, double seconds);

// Connects and waits for the server's welcome.
bool ConnectPeer(TestPeer& peer, const ServerAddress& address);
// Connects `creator`, creates `room` with `options`, and connects and joins each of `others`.
bool MeetInRoom(const ServerAddress& address, const std::string& room, TestPeer& creator,
                std::initializer_list<TestPeer*> others, RoomClient::RoomOptions options = {});
