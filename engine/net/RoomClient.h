#pragma once
// The game's way to the room service: connect to a region's server, lobby and room list, create, join
// and leave rooms, custom properties, events, networked objects with their streams and remote calls,
// the server clock and ping. Nothing happens behind the game's back: Service, called once a frame on
// the main thread, receives, delivers every callback, sends the streams and keeps the connection alive.
#include "engine/net/Enet.h"
#include "engine/net/MessageCodec.h"
#include "engine/net/NetworkRoom.h"
#include "engine/net/RoomCallbacks.h"
#include "engine/net/ServerClock.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct _ENetHost;
struct _ENetPeer;

struct AppSettings {
    std::string AppId = "skarnival"; // the server refuses clients of another application
    std::string AppVersion = "1";    // or another version of this one
};

struct RoomClientSettings {
    AppSettings App;
    double SendRate = 10;      // stream records per second per owned view
    double PingInterval = 1;   // s between pings, which also keep the connection alive
    double ServerTimeout = 10; // s of silence from the server before the client gives up
    double ConnectTimeout = 5; // s a connection attempt may take
};

// While a join or create is handed over to the process of the region that hosts the room, the client
// passes through Connecting and Authenticating again before it is InRoom (or hears why not).
enum class ClientState {
    Disconnected,
    Connecting,
    Authenticating,
    ConnectedToMaster,
    Joining,
    InRoom,
    Leaving
};

class RoomClient {
public:
    explicit RoomClient(RoomClientSettings settings = {});
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    // Connection. `regionToken` is the region asked for; Region() says which one the server serves.
    bool Connect(const ServerAddress& address, const std::string& regionToken = {});
    void
    Disconnect(); // the client's own request: OnDisconnected(DisconnectByClientLogic) at the next Service
    void Service();
    ClientState State() const { return m_State; }
    bool IsConnected() const { return m_State != ClientState::Disconnected; }
    bool IsConnectedAndReady() const;
    const std::string& Region() const { return m_Region; }
    const std::string& RequestedRegion() const { return m_RequestedRegion; }

    // Callbacks, delivered from Service. A listener may add or remove listeners from inside a callback.
    void AddCallbackTarget(IRoomCallbacks* target);
    void RemoveCallbackTarget(IRoomCallbacks* target);

    void SetNickName(const std::string& nickname);
    const std::string& NickName() const { return m_NickName; }

    // Lobby.
    bool JoinLobby();
    bool LeaveLobby();
    bool InLobby() const { return m_InLobby; }
    std::vector<RoomListing> RoomList() const; // the lobby's rooms as last heard, by name

    // Matchmaking. Each returns false (sending nothing) when the client is not where it can do it.
    struct RoomOptions {
        std::uint8_t MaxPlayers = 0; // 0: the server's largest room
        bool IsOpen = true;
        bool IsVisible = true;
        Properties CustomRoomProperties;
        std::vector<std::string> CustomRoomPropertiesForLobby;
    };
    bool CreateRoom(const std::string& name, const RoomOptions& options);
    bool JoinRoom(const std::string& name);
    // A random one of the open, visible, not full rooms whose lobby properties match; code 32760 when none.
    bool JoinRandomRoom(const Properties& filter, std::uint8_t expectedMaxPlayers = 0);
    bool LeaveRoom();

    // The current room; empty outside a room.
    bool InRoom() const { return m_State == ClientState::InRoom; }
    const NetworkRoom* CurrentRoom() const { return InRoom() ? &m_Room : nullptr; }
    const NetworkPlayer* LocalPlayer() const;
    int LocalActor() const { return m_LocalActor; }
    bool IsMasterClient() const { return InRoom() && m_Room.MasterClientActor == m_LocalActor; }

    // Room and player custom properties; the values change when the server's echo arrives (last writer
    // wins). Only the master client may change the room, and a player only its own properties.
    bool SetRoomProperties(const Properties& changes);
    bool SetPlayerProperties(int actor, const Properties& changes);
    bool SetRoomOpen(bool open);
    bool SetRoomVisible(bool visible);
    // Reliable, in send order per sender.
    bool RaiseEvent(std::uint8_t code, const std::vector<PropertyValue>& content, ReceiverGroup receivers);
    bool Kick(int actor);

    // Networked objects: the copy on every client arrives through OnInstantiate.
    bool Instantiate(const std::string& templateName, const std::vector<PropertyValue>& data = {});
    void AttachView(int viewId, INetworkViewObserver* observer);
    void DetachView(int viewId);
    const NetworkViewInfo* View(int viewId) const;
    bool RemoteCall(int viewId, const std::string& method, const std::vector<float>& arguments);

    double ServerTime() const; // s, the synchronised server clock
    int PingMs() const;        // the last round trip, whole milliseconds
    std::uint64_t DroppedPackets() const { return m_DroppedPackets; } // malformed packets from the server

    // What the transport sent and received since Connect, headers of the transport included.
    struct TransportTotals {
        std::uint64_t BytesSent = 0, BytesReceived = 0, DatagramsSent = 0, DatagramsReceived = 0;
    };
    TransportTotals Transport() const;
    // The socket, for a loop that waits on many clients at once; -1 when not connected.
    int NativeSocket() const;

private:
    // A leave may be refused, so the room copy keeps following the room until the leave is done.
    bool HearsRoom() const { return InRoom() || m_State == ClientState::Leaving; }
    struct ViewEntry {
        NetworkViewInfo Info;
        INetworkViewObserver* Observer = nullptr;
    };
    double Now() const;
    template <class M> bool Send(const M& message, std::uint8_t channel = 0);
    template <class F> void Notify(F&& call);
    void HandleEvent(std::uint32_t type, std::uint32_t data, std::span<const std::uint8_t> packet);
    void HandleMessage(AnyMessage& message);
    void HandleServerMessage(WelcomeMessage& m);
    void HandleServerMessage(PongMessage& m);
    void HandleServerMessage(RoomListMessage& m);
    void HandleServerMessage(OperationFailedMessage& m);
    void HandleServerMessage(JoinedRoomMessage& m);
    void HandleServerMessage(PlayerEnteredMessage& m);
    void HandleServerMessage(JoinFinishedMessage& m);
    void HandleServerMessage(LeftRoomMessage& m);
    void HandleServerMessage(PlayerLeftMessage& m);
    void HandleServerMessage(MasterChangedMessage& m);
    void HandleServerMessage(RoomPropertiesChangedMessage& m);
    void HandleServerMessage(PlayerPropertiesChangedMessage& m);
    void HandleServerMessage(RoomFlagsChangedMessage& m);
    void HandleServerMessage(EventRaisedMessage& m);
    void HandleServerMessage(ViewCreatedMessage& m);
    void HandleServerMessage(ViewDestroyedMessage& m);
    void HandleServerMessage(RemoteCallReceivedMessage& m);
    void HandleServerMessage(StreamReceivedMessage& m);
    void HandleServerMessage(NicknameChangedMessage& m);
    void HandleServerMessage(RedirectMessage& m);
    template <class M> void HandleServerMessage(M&) { ++m_DroppedPackets; } // client-to-server types
    void SendStreams(double now);
    void Drop(DisconnectCause cause);
    void CloseTransport();
    bool OpenTransport(const ServerAddress& address);
    void ResetRoom();

    RoomClientSettings m_Settings;
    std::chrono::steady_clock::time_point m_Epoch = std::chrono::steady_clock::now();
    _ENetHost* m_Host = nullptr;
    _ENetPeer* m_Peer = nullptr;
    ClientState m_State = ClientState::Disconnected;
    std::vector<std::function<void(IRoomCallbacks&)>>
        m_Deferred; // callbacks owed for the game's own requests
    std::vector<IRoomCallbacks*> m_Targets;
    std::string m_NickName;
    std::string m_Region;
    std::string m_RequestedRegion;
    double m_ConnectStarted = 0;
    double m_LastHeard = 0;
    double m_NextPing = 0;
    int m_QuickPings = 0; // the first pings come fast, to set the clock
    double m_NextStream = 0;
    ServerClock m_Clock;
    bool m_InLobby = false;
    bool m_JoiningLobby = false;
    std::map<std::string, RoomListing, std::less<>> m_RoomList;
    NetworkRoom m_Room;
    int m_LocalActor = 0;
    bool m_JoinCreated = false;
    std::map<int, ViewEntry> m_Views;
    std::vector<int> m_JoinViews; // views that came with the join, announced after OnJoinedRoom
    ViewStream m_Stream;          // reused for every record
    std::vector<std::uint8_t> m_Scratch;
    std::uint64_t m_DroppedPackets = 0;
    // A join or create handed to the process of the region that hosts the room.
    struct Redirect {
        MessageType Operation;
        std::string Ticket;
    };
    std::optional<Redirect> m_Redirect;
    std::optional<CreateRoomMessage> m_PendingCreate;
};
