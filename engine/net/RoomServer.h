#pragma once
// The room service: lobby, matchmaking and rooms of one region, over UDP. It enforces every rule itself
// and trusts nothing a client sends: a malformed, over-limit or forbidden message is refused or dropped
// and counted, and a client that keeps sending them is disconnected. Single-threaded: whoever owns it
// calls Poll in a loop (the server app's main loop, or the embedded server's thread).
#include "engine/net/ErrorCode.h"
#include "engine/net/MessageCodec.h"
#include "engine/net/RoomDirectory.h"
#include "engine/net/SeatTicket.h"
#include "engine/net/ServerLimits.h"
#include "engine/net/ServerRoom.h"
#include "engine/net/ServerSession.h"
#include "engine/net/ServerStats.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct _ENetHost;
struct _ENetPeer;
enum class DisconnectCause : std::uint32_t;

class RoomServer {
public:
    explicit RoomServer(RoomServerConfig config, std::unique_ptr<IRoomDirectory> directory = nullptr);
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Opens the socket; false with `error` set when the limits are invalid or the address is taken.
    bool Start(std::string& error);
    // Handles what arrived (waiting up to `waitMs` for the first packet), runs the timers, sends.
    void Poll(int waitMs);
    // Tells every client the server is stopping and closes the socket.
    void Shutdown();
    // Makes this process one of a region sharing `directory`, known there as `hostName` (the address its
    // clients are sent to). Right after Start, before the first client.
    void JoinRegion(std::unique_ptr<IRoomDirectory> directory, std::string hostName);

    std::uint16_t Port() const { return m_Port; }
    double Now() const; // s since the server started: the clock clients synchronise to
    const ServerStats& Stats() const { return m_Stats; }
    std::size_t ClientCount() const { return m_Sessions.size(); }
    std::size_t RoomCount() const { return m_Rooms.size(); }

private:
    void OnConnect(_ENetPeer* peer, std::uint32_t data);
    void OnDisconnect(_ENetPeer* peer);
    void OnPacket(ServerSession& session, std::span<const std::uint8_t> packet, std::uint8_t channel);
    void Dispatch(ServerSession& session, MessageType type, std::span<const std::uint8_t> packet);
    template <class M, class Handler>
    void Handle(ServerSession& session, std::span<const std::uint8_t> packet, Handler handler);
    void RunTimers();
    void FlushLobbyChanges();
    void SendRoomList(std::vector<RoomListing> rooms, bool complete,
                      const std::vector<ServerSession*>& receivers);

    void OnHello(ServerSession& session, HelloMessage& message);
    void OnSetNickname(ServerSession& session, SetNicknameMessage& message);
    void OnJoinLobby(ServerSession& session);
    void OnCreateRoom(ServerSession& session, CreateRoomMessage& message);
    void OnJoinRoom(ServerSession& session, JoinRoomMessage& message);
    void OnJoinRandomRoom(ServerSession& session, JoinRandomRoomMessage& message);
    void OnLeaveRoom(ServerSession& session);
    void OnSetRoomProperties(ServerSession& session, SetRoomPropertiesMessage& message);
    void OnSetPlayerProperties(ServerSession& session, SetPlayerPropertiesMessage& message);
    void OnSetRoomFlags(ServerSession& session, SetRoomFlagsMessage& message);
    void OnRaiseEvent(ServerSession& session, RaiseEventMessage& message);
    void OnInstantiate(ServerSession& session, InstantiateMessage& message);
    void OnRemoteCall(ServerSession& session, RemoteCallMessage& message);
    void OnStreamRecord(ServerSession& session, StreamRecordMessage& message);
    void OnKick(ServerSession& session, KickMessage& message);
    void OnPresentTicket(ServerSession& session, PresentTicketMessage& message);

    // A region of several processes: seats reserved in the shared directory, clients sent on with tickets.
    bool CreateElsewhere(ServerSession& session, const std::string& name);
    // True when the request was answered (entered here, redirected or refused); false when the room was
    // taken meanwhile and a random match may try another.
    bool JoinReserved(ServerSession& session, MessageType operation, const std::string& name, bool last);
    void Redirect(ServerSession& session, MessageType operation, const SeatTicket& ticket);
    std::string NewSeatId();

    void EnterRoom(ServerSession& session, ServerRoom& room, bool created);
    void LeaveCurrentRoom(ServerSession& session);
    void LeaveLobby(ServerSession& session);
    void PublishRoom(const ServerRoom& room);
    ServerRoom* RoomToEnter(ServerSession& session, MessageType operation, std::string_view name);
    bool InRoom(ServerSession& session, MessageType operation);
    bool IsMaster(ServerSession& session, MessageType operation);
    // ErrorCode::Ok when `changes` fits the limits on top of `current` (at most `maxKeys` keys).
    ErrorCode CheckProperties(const Properties& current, const Properties& changes,
                              std::size_t maxKeys) const;
    bool CheckItems(const std::vector<PropertyValue>& items) const;

    void Fail(ServerSession& session, MessageType operation, ErrorCode code);
    void Bad(ServerSession& session); // a dropped message, counted against the sender
    void AnswerOverRate(ServerSession& session, std::optional<MessageType> type);
    void Close(ServerSession& session, DisconnectCause cause);
    template <class M> void Send(ServerSession& session, const M& message) {
        if (!session.Closing && EncodeMessage(message, m_Scratch)) SendPacket(session.Peer, m_Scratch, 0);
    }
    enum class To { All, Others };
    template <class M>
    void Broadcast(const ServerRoom& room, const M& message, const ServerSession* sender, To to,
                   std::uint8_t channel = 0) {
        if (EncodeMessage(message, m_Scratch)) BroadcastScratch(room, sender, to, channel);
    }
    void BroadcastScratch(const ServerRoom& room, const ServerSession* sender, To to, std::uint8_t channel);
    void SendPacket(_ENetPeer* peer, const std::vector<std::uint8_t>& bytes, std::uint8_t channel);

    RoomServerConfig m_Config;
    std::unique_ptr<IRoomDirectory> m_Directory;
    _ENetHost* m_Host = nullptr;
    std::uint16_t m_Port = 0;
    std::chrono::steady_clock::time_point m_Start;
    std::unordered_map<_ENetPeer*, std::unique_ptr<ServerSession>> m_Sessions;
    std::map<std::string, std::unique_ptr<ServerRoom>, std::less<>> m_Rooms;
    std::unordered_set<ServerSession*> m_Lobby;
    std::mt19937 m_Random{std::random_device{}()};
    ServerStats m_Stats;
    double m_NextTimeoutCheck = 0;
    double m_NextLobbyFlush = 0;
    std::vector<std::uint8_t> m_Scratch;         // encoding buffer, reused
    std::map<std::string, double> m_UsedTickets; // seat → Unix ms its ticket lapses: each admits once
};
