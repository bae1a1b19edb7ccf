/*
 * Runs the client side of the room protocol over one ENet peer and mirrors the server's room,
 * players and views. Requests only send a message and move the state; the result arrives later
 * through Service, which passes packets to HandleEvent, HandleMessage and the handler for that
 * message type, and from there to the callbacks. Handlers check m_State first, so a message that
 * does not fit the current phase is ignored. Callbacks may call back into the client and even
 * close the transport, so code that runs after one must check m_Host or the state again.
 */
#include "engine/net/RoomClient.h"

#include <enet/enet.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int QuickPingCount = 5;          // pings right after connecting, to set the clock quickly
constexpr double QuickPingInterval = 0.05; // s

} // namespace

RoomClient::RoomClient(RoomClientSettings settings) : m_Settings(std::move(settings)) {}

// The server is told with a single unqueued packet and nothing waits for an answer. No callback is
// made.
RoomClient::~RoomClient() {
    if (m_Peer) {
        enet_peer_disconnect_now(m_Peer, 0);
        m_Peer = nullptr;
    }
    if (m_Host) enet_host_destroy(m_Host);
}

// Steady seconds since m_Epoch. Pings carry this value and pongs return it, so it must not jump
// with the system time.
double RoomClient::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Epoch).count();
}

// True from the server's welcome onwards, also while joining or leaving; Connecting and
// Authenticating do not count.
bool RoomClient::IsConnectedAndReady() const {
    return m_State == ClientState::ConnectedToMaster || m_State == ClientState::Joining ||
           m_State == ClientState::InRoom || m_State == ClientState::Leaving;
}

// The region stays empty until the welcome message names it. True means only that the attempt has
// begun.
bool RoomClient::Connect(const ServerAddress& address, const std::string& regionToken) {
    if (m_State != ClientState::Disconnected || !OpenTransport(address)) return false;
    m_RequestedRegion = regionToken;
    m_Region.clear();
    return true;
}

// Used for a first connection and for a handover to another server. The state changes only at the
// end, so a failure leaves it as it was.
bool RoomClient::OpenTransport(const ServerAddress& address) {
    EnsureEnetInitialized();
    ENetAddress target{};
    if (enet_address_set_host(&target, address.Host.c_str()) != 0) return false;
    target.port = address.Port;
    if (m_Host) enet_host_destroy(m_Host);
    // No address to bind makes this a client-only host with room for one peer; the zeros leave
    // bandwidth unlimited.
    m_Host = enet_host_create(nullptr, 1, Wire::ChannelCount, 0, 0);
    if (!m_Host) return false;
    // These two limits bound the size of one packet and the received data waiting to be handled.
    m_Host->maximumPacketSize = Wire::MaxPacketBytes;
    m_Host->maximumWaitingData = Wire::MaxPacketBytes * 64;
    m_Peer = enet_host_connect(m_Host, &target, Wire::ChannelCount, Wire::ProtocolVersion);
    if (!m_Peer) {
        enet_host_destroy(m_Host);
        m_Host = nullptr;
        return false;
    }
    const auto timeout = static_cast<enet_uint32>(m_Settings.ServerTimeout * 1000);
    // The first 0 keeps ENet's default retry limit. With minimum and maximum equal, unacknowledged
    // reliable data ends the connection after ServerTimeout: 10 seconds become 10000 ms.
    enet_peer_timeout(m_Peer, 0, timeout, timeout);
    m_State = ClientState::Connecting;
    m_ConnectStarted = m_LastHeard = Now();
    // Samples from an earlier server say nothing about this one's time.
    m_Clock = ServerClock();
    return true;
}

// The callback is queued for the next Service instead of running inside the caller's own call.
void RoomClient::Disconnect() {
    if (m_State == ClientState::Disconnected) return;
    if (m_Peer) {
        // Best effort: the server hears of it at once, or times the session out.
        enet_peer_disconnect(m_Peer, static_cast<enet_uint32>(DisconnectCause::DisconnectByClientLogic));
        // CloseTransport resets the peer right away, so the queued disconnect has to go out now or
        // it would never be sent.
        enet_host_flush(m_Host);
    }
    CloseTransport();
    m_Deferred.push_back(
        [](IRoomCallbacks& target) { target.OnDisconnected(DisconnectCause::DisconnectByClientLogic); });
}

// Closes first and tells afterwards, so a listener finds the state Disconnected and may call
// Connect from the callback. Members of the old transport must not be used after this returns.
void RoomClient::Drop(DisconnectCause cause) {
    CloseTransport();
    Notify([&](IRoomCallbacks& target) { target.OnDisconnected(cause); });
}

// May be called when parts are already gone. It leaves m_Deferred and m_PendingCreate alone:
// queued callbacks are still delivered, and a handover still needs the create request.
void RoomClient::CloseTransport() {
    if (m_Peer) {
        enet_peer_reset(m_Peer);
        m_Peer = nullptr;
    }
    if (m_Host) {
        enet_host_destroy(m_Host);
        m_Host = nullptr;
    }
    m_State = ClientState::Disconnected;
    m_Redirect.reset();
    ResetRoom();
    m_InLobby = m_JoiningLobby = false;
    m_RoomList.clear();
}

// Clearing the views also forgets their observers, so they must be attached again in the next
// room.
void RoomClient::ResetRoom() {
    m_Room = NetworkRoom();
    m_LocalActor = 0;
    m_Views.clear();
    m_JoinViews.clear();
}

// A target registered twice is still called once. Targets are not owned and must be removed before
// they are destroyed.
void RoomClient::AddCallbackTarget(IRoomCallbacks* target) {
    if (std::find(m_Targets.begin(), m_Targets.end(), target) == m_Targets.end()) m_Targets.push_back(target);
}

void RoomClient::RemoveCallbackTarget(IRoomCallbacks* target) {
    std::erase(m_Targets, target);
}

// A target added during delivery is not in the copied list and hears only later calls.
template <class F> void RoomClient::Notify(F&& call) {
    // A listener may remove itself or others while we deliver: only those still registered are called.
    const std::vector<IRoomCallbacks*> targets = m_Targets;
    for (IRoomCallbacks* target : targets)
        if (std::find(m_Targets.begin(), m_Targets.end(), target) != m_Targets.end()) call(*target);
}

// True means the packet was queued, not that it arrived. ENet copies the bytes, so the shared
// scratch buffer is free for the next message.
template <class M> bool RoomClient::Send(const M& message, std::uint8_t channel) {
    if (!m_Peer || !EncodeMessage(message, m_Scratch)) return false;
    const enet_uint32 flags = channel == Wire::ReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(m_Scratch.data(), m_Scratch.size(), flags);
    if (!packet) return false;
    if (enet_peer_send(m_Peer, channel, packet) != 0) {
        // ENet takes the packet over only when the send succeeds; otherwise it is still ours to
        // free.
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

void RoomClient::Service() {
    // What the game's own requests caused, delivered here like everything else.
    std::vector<std::function<void(IRoomCallbacks&)>> deferred;
    // Swapped out so that a callback may queue more while these run; the new ones wait for the
    // next Service. This happens before the host check because after Disconnect there is no host,
    // yet OnDisconnected is still due.
    deferred.swap(m_Deferred);
    for (auto& call : deferred)
        Notify(call);
    if (!m_Host) return;
    ENetEvent event;
    // The 0 means no waiting. m_Host is read anew each round because a handler may destroy it, or
    // replace it during a handover.
    while (m_Host && enet_host_service(m_Host, &event, 0) > 0) {
        std::span<const std::uint8_t> packet;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) packet = {event.packet->data, event.packet->dataLength};
        HandleEvent(event.type, event.data, packet);
        // The packet belongs to us once received, even if the handler has destroyed the host
        // meanwhile.
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    }
    if (!m_Host) return; // a callback disconnected, or the server did
    const double now = Now();
    const bool connecting = m_State == ClientState::Connecting || m_State == ClientState::Authenticating;
    // While connecting, the whole attempt up to the welcome is limited, so a server that accepts
    // the transport but never welcomes us is dropped too. After that the time since the last
    // packet counts, and the pongs keep it short.
    if ((connecting && now - m_ConnectStarted > m_Settings.ConnectTimeout) ||
        (!connecting && now - m_LastHeard > m_Settings.ServerTimeout)) {
        Drop(DisconnectCause::ServerTimeout);
        return;
    }
    if (IsConnectedAndReady() && now >= m_NextPing) {
        Send(PingMessage{now});
        // With 5 quick pings left, they go out at about 0, 0.05, 0.1, 0.15 and 0.2 seconds; the
        // sixth follows at 0.25 and from then on PingInterval applies.
        const bool quick = m_QuickPings > 0;
        if (quick) --m_QuickPings;
        m_NextPing = now + (quick ? QuickPingInterval : m_Settings.PingInterval);
    }
    if (InRoom()) SendStreams(now);
    if (m_Host) enet_host_flush(m_Host);
}

void RoomClient::SendStreams(double now) {
    if (now < m_NextStream) return;
    // The floor of 0.1 prevents a division by zero. A rate of 20 gives 0.05 s; if a send was due
    // at 9.0 and it is now 10.0, the next is due at 9.95 and not 9.05, so most of the missed sends
    // are skipped.
    const double interval = 1.0 / std::max(m_Settings.SendRate, 0.1);
    // Keep the rate steady without bursting to catch up after a long frame.
    m_NextStream = std::max(m_NextStream + interval, now - interval);
    for (auto& [viewId, view] : m_Views) {
        // Only the owner sends a view's state, and only once something is attached that can write
        // it.
        if (!view.Info.IsMine || !view.Observer) continue;
        m_Stream.Clear();
        view.Observer->OnSerializeWrite(m_Stream);
        if (m_Stream.Items().empty()) continue;
        StreamRecordMessage record;
        record.ViewId = viewId;
        record.SentServerTime = ServerTime();
        // Swapping lends the buffer to the message without copying the items.
        record.Items.swap(m_Stream.Items());
        Send(record, Wire::StreamChannel);
        m_Stream.Items().swap(record.Items); // keep the buffer
    }
}

void RoomClient::HandleEvent(std::uint32_t type, std::uint32_t data, std::span<const std::uint8_t> packet) {
    switch (type) {
    case ENET_EVENT_TYPE_CONNECT:
        // The transport is up, but the server still has to accept the hello; until its welcome
        // HandleMessage drops everything else.
        m_State = ClientState::Authenticating;
        m_LastHeard = Now();
        Send(HelloMessage{m_Settings.App.AppId, m_Settings.App.AppVersion, m_NickName});
        // During a handover the game is not told of the second connection.
        if (!m_Redirect) Notify([](IRoomCallbacks& target) { target.OnConnected(); });
        return;
    case ENET_EVENT_TYPE_DISCONNECT: {
        // ENet has already reset this peer, so CloseTransport must not do it again.
        m_Peer = nullptr; // the transport is done with it
        const DisconnectCause cause = DisconnectCauseFromWire(data);
        // When the data names no cause, the loss is reported as a timeout.
        Drop(cause == DisconnectCause::None ? DisconnectCause::ServerTimeout : cause);
        return;
    }
    case ENET_EVENT_TYPE_RECEIVE: {
        // Any packet proves that the server is alive, even one that cannot be decoded.
        m_LastHeard = Now();
        auto message = DecodeAnyMessage(packet);
        if (!message) {
            ++m_DroppedPackets;
            return;
        }
        HandleMessage(*message);
        return;
    }
    default:
        return;
    }
}

void RoomClient::HandleMessage(AnyMessage& message) {
    // Until the server has welcomed us, only the welcome means anything.
    if (m_State == ClientState::Authenticating && !std::holds_alternative<WelcomeMessage>(message)) {
        ++m_DroppedPackets;
        return;
    }
    std::visit([this](auto& m) { HandleServerMessage(m); }, message);
}

void RoomClient::HandleServerMessage(WelcomeMessage& m) {
    // A second welcome would restart the clock and the state, so it is ignored.
    if (m_State != ClientState::Authenticating) return;
    m_Region = m.Region;
    // The seed gives a first estimate of server time, which the quick pings then refine.
    m_Clock.Seed(Now(), m.ServerTime);
    m_QuickPings = QuickPingCount;
    m_NextPing = Now();
    if (m_Redirect) {
        // Handed over: the join goes on here, and the game only hears how it ends.
        m_State = ClientState::Joining;
        // The ticket stands for a join request on the new server. A create also needs its room
        // options, so the kept message is sent after it.
        Send(PresentTicketMessage{m_Redirect->Ticket});
        if (m_Redirect->Operation == MessageType::CreateRoom && m_PendingCreate) Send(*m_PendingCreate);
        return;
    }
    m_State = ClientState::ConnectedToMaster;
    Notify([](IRoomCallbacks& target) { target.OnConnectedToMaster(); });
}

// The server hands a pending create or join over to another process. It counts only while we are
// joining and must name one of those three requests and a usable address.
void RoomClient::HandleServerMessage(RedirectMessage& m) {
    const bool carried = m.Operation == MessageType::CreateRoom || m.Operation == MessageType::JoinRoom ||
                         m.Operation == MessageType::JoinRandomRoom;
    if (m_State != ClientState::Joining || !carried || m.Port == 0 || m.Host.empty()) {
        ++m_DroppedPackets;
        return;
    }
    if (m_Peer) {
        enet_peer_disconnect(m_Peer, static_cast<enet_uint32>(DisconnectCause::DisconnectByClientLogic));
        enet_host_flush(m_Host);
    }
    // Held in a local because CloseTransport clears m_Redirect. The member is set only after the
    // new transport opens, in time for the connect event, which a later service call delivers.
    const Redirect redirect{m.Operation, std::move(m.Ticket)};
    CloseTransport();
    if (!OpenTransport({m.Host, m.Port})) {
        // The old connection is already closed, so the failed handover ends as a disconnect.
        Notify([](IRoomCallbacks& target) { target.OnDisconnected(DisconnectCause::ServerTimeout); });
        return;
    }
    m_Redirect = redirect;
}

void RoomClient::HandleServerMessage(PongMessage& m) {
    const double now = Now();
    if (m.ClientTime > now) return; // not one of ours
    // A ping sent at 12.00 and answered at 12.08 is a round trip of 80 ms; both times come from
    // our own clock. The check above rules out a negative one.
    m_Clock.AddSample(m.ClientTime, now, m.ServerTime);
}

void RoomClient::HandleServerMessage(RoomListMessage& m) {
    // Until the lobby is joined, only the complete list that finishes the joining is accepted. A
    // partial one would have nothing to build on.
    if (!m_InLobby && !(m_JoiningLobby && m.Complete)) return;
    // A complete list replaces what we have; otherwise the message holds only changes.
    if (m.Complete) m_RoomList.clear();
    for (const RoomListing& room : m.Rooms) {
        if (room.Removed)
            m_RoomList.erase(room.Name);
        else
            m_RoomList.insert_or_assign(room.Name, room);
    }
    // OnJoinedLobby comes before the first list, so listeners know they are in the lobby when the
    // rooms arrive.
    if (m_JoiningLobby && m.Complete) {
        m_JoiningLobby = false;
        m_InLobby = true;
        Notify([](IRoomCallbacks& target) { target.OnJoinedLobby(); });
    }
    Notify([&](IRoomCallbacks& target) { target.OnRoomListUpdate(m.Rooms); });
}

void RoomClient::HandleServerMessage(OperationFailedMessage& m) {
    const int code = m.Code;
    // A refused ticket is the refusal of the request that was handed over.
    if (m.Operation == MessageType::PresentTicket && m_Redirect) m.Operation = m_Redirect->Operation;
    // The handover is over once its request is refused; leaving it set would make the next refusal
    // look like part of it.
    if (m_Redirect && m.Operation == m_Redirect->Operation) m_Redirect.reset();
    // The state goes back before the callbacks below run, so a listener can answer a failed random
    // join with CreateRoom at once.
    switch (m.Operation) {
    case MessageType::CreateRoom:
    case MessageType::JoinRoom:
    case MessageType::JoinRandomRoom:
        if (m_State == ClientState::Joining) m_State = ClientState::ConnectedToMaster;
        break;
    case MessageType::JoinLobby:
        m_JoiningLobby = false;
        break;
    case MessageType::LeaveRoom: // the server kept us in the room
        if (m_State == ClientState::Leaving) m_State = ClientState::InRoom;
        break;
    default:
        break;
    }
    switch (m.Operation) {
    case MessageType::CreateRoom:
        Notify([&](IRoomCallbacks& t) { t.OnCreateRoomFailed(code, m.Message); });
        break;
    case MessageType::JoinRoom:
        Notify([&](IRoomCallbacks& t) { t.OnJoinRoomFailed(code, m.Message); });
        break;
    case MessageType::JoinRandomRoom:
        Notify([&](IRoomCallbacks& t) { t.OnJoinRandomFailed(code, m.Message); });
        break;
    default:
        Notify([&](IRoomCallbacks& t) { t.OnOperationFailed(m.Operation, code, m.Message); });
        break;
    }
}

// Begins filling the room but leaves the state at Joining. The players and views that follow are
// added silently until JoinFinishedMessage, so OnJoinedRoom finds the room complete.
void RoomClient::HandleServerMessage(JoinedRoomMessage& m) {
    if (m_State != ClientState::Joining) return;
    ResetRoom();
    m_Room.Name = m.Name;
    m_Room.MaxPlayers = m.MaxPlayers;
    m_Room.IsOpen = m.IsOpen;
    m_Room.IsVisible = m.IsVisible;
    m_Room.CustomProperties = std::move(m.CustomProperties);
    m_Room.LobbyKeys = std::move(m.LobbyKeys);
    m_Room.MasterClientActor = m.MasterActor;
    m_LocalActor = m.LocalActor;
    m_JoinCreated = m.Created;
    // Our own entry is made here, since PlayerEnteredMessage ignores the local actor.
    NetworkPlayer& local = m_Room.Players[m.LocalActor];
    local.ActorNumber = m.LocalActor;
    local.NickName = m_NickName;
    local.IsLocal = true;
    local.IsMasterClient = m.MasterActor == m.LocalActor;
}

void RoomClient::HandleServerMessage(PlayerEnteredMessage& m) {
    if (m_State != ClientState::Joining && !HearsRoom()) return;
    if (m.Actor == m_LocalActor) return;
    NetworkPlayer& player = m_Room.Players[m.Actor];
    player.ActorNumber = m.Actor;
    player.NickName = std::move(m.Nickname);
    player.CustomProperties = std::move(m.CustomProperties);
    player.IsMasterClient = m.Actor == m_Room.MasterClientActor;
    if (HearsRoom()) {
        // A callback may leave or disconnect and so destroy the entry; the copy stays valid for
        // every listener.
        const NetworkPlayer copy = player;
        Notify([&](IRoomCallbacks& target) { target.OnPlayerEnteredRoom(copy); });
    }
}

// Order matters: the state becomes InRoom first, then the game hears of the creation, the join and
// the views that already existed, in the order they came.
void RoomClient::HandleServerMessage(JoinFinishedMessage&) {
    if (m_State != ClientState::Joining) return;
    m_State = ClientState::InRoom;
    m_Redirect.reset();
    m_InLobby = m_JoiningLobby = false; // a room is not in the lobby
    m_RoomList.clear();
    // Streams start now, without catching up on time spent outside a room.
    m_NextStream = Now();
    if (m_JoinCreated) Notify([](IRoomCallbacks& target) { target.OnCreatedRoom(); });
    Notify([](IRoomCallbacks& target) { target.OnJoinedRoom(); });
    const std::vector<int> views = std::move(m_JoinViews);
    m_JoinViews.clear();
    for (int viewId : views) {
        auto found = m_Views.find(viewId);
        // Checked for each view, because an earlier callback may have left the room or
        // disconnected.
        if (found == m_Views.end() || !InRoom()) continue;
        const NetworkViewInfo info = found->second.Info;
        Notify([&](IRoomCallbacks& target) { target.OnInstantiate(info); });
    }
}

// The server answers our request to leave; only then is the room dropped. We are back where rooms
// can be created or joined, so OnConnectedToMaster follows.
void RoomClient::HandleServerMessage(LeftRoomMessage&) {
    if (m_State != ClientState::Leaving) return;
    ResetRoom();
    m_State = ClientState::ConnectedToMaster;
    Notify([](IRoomCallbacks& target) { target.OnLeftRoom(); });
    Notify([](IRoomCallbacks& target) { target.OnConnectedToMaster(); });
}

void RoomClient::HandleServerMessage(PlayerLeftMessage& m) {
    auto found = m_Room.Players.find(m.Actor);
    if (!HearsRoom() || found == m_Room.Players.end() || m.Actor == m_LocalActor) return;
    const NetworkPlayer copy = found->second;
    // Removed before the callback, so listeners see the room without the player but still receive
    // the copied details.
    m_Room.Players.erase(found);
    Notify([&](IRoomCallbacks& target) { target.OnPlayerLeftRoom(copy); });
}

// An actor we do not know is ignored. The flag is set anew for each player, so exactly one holds
// it afterwards.
void RoomClient::HandleServerMessage(MasterChangedMessage& m) {
    if (!HearsRoom() || !m_Room.Players.contains(m.Actor)) return;
    m_Room.MasterClientActor = m.Actor;
    for (auto& [actor, player] : m_Room.Players)
        player.IsMasterClient = actor == m.Actor;
    const NetworkPlayer copy = m_Room.Players[m.Actor];
    Notify([&](IRoomCallbacks& target) { target.OnMasterClientSwitched(copy); });
}

void RoomClient::HandleServerMessage(RoomPropertiesChangedMessage& m) {
    if (!HearsRoom()) return;
    // Changes are merged: keys not mentioned keep their value, and the callback receives only the
    // changed ones.
    for (const auto& [key, value] : m.Changes)
        m_Room.CustomProperties.insert_or_assign(key, value);
    Notify([&](IRoomCallbacks& target) { target.OnRoomPropertiesUpdate(m.Changes); });
}

void RoomClient::HandleServerMessage(PlayerPropertiesChangedMessage& m) {
    auto found = m_Room.Players.find(m.Actor);
    if (!HearsRoom() || found == m_Room.Players.end()) return;
    for (const auto& [key, value] : m.Changes)
        found->second.CustomProperties.insert_or_assign(key, value);
    const NetworkPlayer copy = found->second;
    Notify([&](IRoomCallbacks& target) { target.OnPlayerPropertiesUpdate(copy, m.Changes); });
}

// Updates the room without a callback; the game reads the flags from the room.
void RoomClient::HandleServerMessage(RoomFlagsChangedMessage& m) {
    if (!HearsRoom()) return;
    m_Room.IsOpen = m.IsOpen;
    m_Room.IsVisible = m.IsVisible;
}

void RoomClient::HandleServerMessage(EventRaisedMessage& m) {
    if (!HearsRoom()) return;
    Notify([&](IRoomCallbacks& target) { target.OnEvent(m.Code, m.Content, m.Sender); });
}

// During the join the id is only remembered, because OnInstantiate must not come before
// OnJoinedRoom. A known id gets new information but keeps its observer.
void RoomClient::HandleServerMessage(ViewCreatedMessage& m) {
    if (m_State != ClientState::Joining && !HearsRoom()) return;
    ViewEntry& entry = m_Views[m.ViewId];
    entry.Info = {m.ViewId, m.Owner, std::move(m.TemplateName), std::move(m.Data), m.Owner == m_LocalActor};
    if (m_State == ClientState::Joining) {
        m_JoinViews.push_back(m.ViewId);
        return;
    }
    const NetworkViewInfo info = entry.Info;
    Notify([&](IRoomCallbacks& target) { target.OnInstantiate(info); });
}

void RoomClient::HandleServerMessage(ViewDestroyedMessage& m) {
    // The entry and its observer are gone before the callback, so View returns null for this id
    // inside it.
    if (!HearsRoom() || m_Views.erase(m.ViewId) == 0) return;
    Notify([&](IRoomCallbacks& target) { target.OnViewDestroyed(m.ViewId); });
}

// Accepted only when the sender owns the view. Without an observer the call is dropped, not kept
// for later.
void RoomClient::HandleServerMessage(RemoteCallReceivedMessage& m) {
    auto found = m_Views.find(m.ViewId);
    if (!HearsRoom() || found == m_Views.end() || found->second.Info.OwnerActor != m.Sender) return;
    if (found->second.Observer) found->second.Observer->OnRemoteCall(m.Method, m.Arguments, m.Sender);
}

// Our own views are skipped, since their state comes from here. The send time is passed on so that
// the observer can place the values in time.
void RoomClient::HandleServerMessage(StreamReceivedMessage& m) {
    auto found = m_Views.find(m.ViewId);
    if (!HearsRoom() || found == m_Views.end() || found->second.Info.IsMine || !found->second.Observer)
        return;
    ViewStream stream(std::move(m.Items));
    found->second.Observer->OnSerializeRead(stream, m.SentServerTime);
}

void RoomClient::HandleServerMessage(NicknameChangedMessage& m) {
    auto found = m_Room.Players.find(m.Actor);
    if (HearsRoom() && found != m_Room.Players.end()) found->second.NickName = std::move(m.Nickname);
}

// The name may be set before connecting, and the hello then carries it. The local player's entry
// changes at once, without waiting for the server.
void RoomClient::SetNickName(const std::string& nickname) {
    if (nickname == m_NickName) return;
    m_NickName = nickname;
    if (auto found = m_Room.Players.find(m_LocalActor); found != m_Room.Players.end())
        found->second.NickName = nickname;
    if (IsConnectedAndReady()) Send(SetNicknameMessage{nickname});
}

// True means the request is under way; we are in the lobby only when the first complete list
// arrives.
bool RoomClient::JoinLobby() {
    if (m_State != ClientState::ConnectedToMaster || m_InLobby || m_JoiningLobby) return false;
    m_JoiningLobby = Send(JoinLobbyMessage{});
    return m_JoiningLobby;
}

// Takes effect locally without an answer, so lists still on their way are ignored. The callback
// waits for the next Service.
bool RoomClient::LeaveLobby() {
    if (!m_InLobby || !Send(LeaveLobbyMessage{})) return false;
    m_InLobby = false;
    m_RoomList.clear();
    m_Deferred.push_back([](IRoomCallbacks& target) { target.OnLeftLobby(); });
    return true;
}

std::vector<RoomListing> RoomClient::RoomList() const {
    std::vector<RoomListing> rooms;
    for (const auto& [name, room] : m_RoomList)
        rooms.push_back(room);
    return rooms;
}

bool RoomClient::CreateRoom(const std::string& name, const RoomOptions& options) {
    if (m_State != ClientState::ConnectedToMaster) return false;
    CreateRoomMessage create{name,
                             options.MaxPlayers,
                             options.IsOpen,
                             options.IsVisible,
                             options.CustomRoomProperties,
                             options.CustomRoomPropertiesForLobby};
    if (!Send(create)) return false;
    m_PendingCreate = std::move(create); // sent again if the region hands the room to another process
    // Set only after a successful send, so a failed call changes nothing. While it stands, further
    // create and join requests are refused.
    m_State = ClientState::Joining;
    return true;
}

bool RoomClient::JoinRoom(const std::string& name) {
    if (m_State != ClientState::ConnectedToMaster || !Send(JoinRoomMessage{name})) return false;
    m_State = ClientState::Joining;
    return true;
}

bool RoomClient::JoinRandomRoom(const Properties& filter, std::uint8_t expectedMaxPlayers) {
    if (m_State != ClientState::ConnectedToMaster || !Send(JoinRandomRoomMessage{filter, expectedMaxPlayers}))
        return false;
    m_State = ClientState::Joining;
    return true;
}

bool RoomClient::LeaveRoom() {
    if (!InRoom() || !Send(LeaveRoomMessage{})) return false;
    m_State = ClientState::Leaving;
    return true;
}

// The pointer leads into m_Room and must not be kept across Service, which may change or reset the
// room.
const NetworkPlayer* RoomClient::LocalPlayer() const {
    return InRoom() ? m_Room.Player(m_LocalActor) : nullptr;
}

// Only asks: our copy of the properties changes when the server's message comes back, as it does
// for the other players.
bool RoomClient::SetRoomProperties(const Properties& changes) {
    return InRoom() && Send(SetRoomPropertiesMessage{changes});
}

bool RoomClient::SetPlayerProperties(int actor, const Properties& changes) {
    return InRoom() && Send(SetPlayerPropertiesMessage{actor, changes});
}

bool RoomClient::SetRoomOpen(bool open) {
    // The values are two pairs, each a switch and a value: first open, then visible. Here only the
    // first pair is switched on, so visibility stays as it is.
    return InRoom() && Send(SetRoomFlagsMessage{true, open, false, false});
}

bool RoomClient::SetRoomVisible(bool visible) {
    return InRoom() && Send(SetRoomFlagsMessage{false, false, true, visible});
}

bool RoomClient::RaiseEvent(std::uint8_t code, const std::vector<PropertyValue>& content,
                            ReceiverGroup receivers) {
    return InRoom() && Send(RaiseEventMessage{code, receivers, content});
}

bool RoomClient::Kick(int actor) {
    return InRoom() && Send(KickMessage{actor});
}

// No view exists yet on return; it is created when the server's message arrives and OnInstantiate
// announces it.
bool RoomClient::Instantiate(const std::string& templateName, const std::vector<PropertyValue>& data) {
    return InRoom() && Send(InstantiateMessage{templateName, data});
}

// An unknown id is ignored, so attach from OnInstantiate or later. The observer is not owned and
// must be detached before it is destroyed.
void RoomClient::AttachView(int viewId, INetworkViewObserver* observer) {
    auto found = m_Views.find(viewId);
    if (found != m_Views.end()) found->second.Observer = observer;
}

void RoomClient::DetachView(int viewId) {
    AttachView(viewId, nullptr);
}

// The pointer must not be kept beyond the view's destruction or the end of the room.
const NetworkViewInfo* RoomClient::View(int viewId) const {
    auto found = m_Views.find(viewId);
    return found == m_Views.end() ? nullptr : &found->second.Info;
}

// Ownership is not checked here: a receiving client drops a call on a view that the sender does
// not own.
bool RoomClient::RemoteCall(int viewId, const std::string& method, const std::vector<float>& arguments) {
    return InRoom() && Send(RemoteCallMessage{viewId, method, arguments});
}

double RoomClient::ServerTime() const {
    return m_Clock.ServerTime(Now());
}

// The last round trip rounded to whole milliseconds: 0.0426 s gives 43.
int RoomClient::PingMs() const {
    return static_cast<int>(std::lround(m_Clock.LastRoundTrip() * 1000));
}

// The figures belong to the current host, so they start again with each connection, including a
// handover.
RoomClient::TransportTotals RoomClient::Transport() const {
    if (!m_Host) return {};
    return {m_Host->totalSentData, m_Host->totalReceivedData, m_Host->totalSentPackets,
            m_Host->totalReceivedPackets};
}

// The number changes when a handover opens a new host, so ask again instead of storing it; -1
// means there is no transport.
int RoomClient::NativeSocket() const {
    return m_Host ? static_cast<int>(m_Host->socket) : -1;
}
