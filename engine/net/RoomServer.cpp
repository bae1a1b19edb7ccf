/*
 * Runs the server end of the room service over one ENet host: it accepts peers, gives each
 * admitted one a session, screens and decodes what they send and hands the result to a handler per
 * message type. Start must succeed before Poll, which the owner calls again and again; a round
 * takes in network events first and then runs the timers. A packet goes from Poll through OnPacket
 * and Dispatch to Handle, and a refusal on the way counts against the session. Sessions are keyed
 * by peer and stay in the map until the transport reports the disconnect, so Close only marks
 * them. Encoded messages for several receivers share one scratch buffer.
 */
#include "engine/net/RoomServer.h"

#include "engine/core/Log.h"
#include "engine/net/DisconnectCause.h"
#include "engine/net/Enet.h"
#include "engine/net/MemoryRoomDirectory.h"

#include <enet/enet.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t SparePeers = 64; // room to tell clients over the limit why they are refused
// Sessions are scanned at this interval and not on each Poll, so a timeout is noticed at least
// this much late in the worst case.
constexpr double TimeoutCheckSeconds = 0.1;

// Fractions of a millisecond are cut off, so 2.5 s gives 2500 and 0.0015 s gives 1. The value must
// be non-negative and fit 32 bits once multiplied, since the cast is undefined outside that range.
std::uint32_t Milliseconds(double seconds) {
    return static_cast<std::uint32_t>(seconds * 1000);
}

} // namespace

RoomServer::RoomServer(RoomServerConfig config, std::unique_ptr<IRoomDirectory> directory)
    : m_Config(std::move(config)), m_Directory(std::move(directory)),
      m_Start(std::chrono::steady_clock::now()) {
    // A server given no directory lists its rooms in its own memory, so the rest of the code can
    // use m_Directory without a null check.
    if (!m_Directory) m_Directory = std::make_unique<MemoryRoomDirectory>();
}

RoomServer::~RoomServer() {
    // Frees the socket and peers without telling the clients; Shutdown is what says goodbye, and
    // it leaves m_Host null so nothing is freed twice.
    if (m_Host) enet_host_destroy(m_Host);
}

// Seconds since construction on a steady clock, so changes to the system time cannot trip
// timeouts. Ticket expiry is compared with Unix time instead.
double RoomServer::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
}

// Returns false with the reason in `error`, which is left empty on success. The limits are checked
// first because the host's size is computed from them.
bool RoomServer::Start(std::string& error) {
    error = m_Config.Limits.Validate();
    if (!error.empty()) {
        error = "invalid limits: " + error;
        return false;
    }
    EnsureEnetInitialized();
    ENetAddress address{};
    // A literal address is tried first, and only if that fails is the name resolved, which may
    // block on a lookup.
    if (enet_address_set_host_ip(&address, m_Config.BindAddress.c_str()) != 0 &&
        enet_address_set_host(&address, m_Config.BindAddress.c_str()) != 0) {
        error = "cannot bind to " + m_Config.BindAddress;
        return false;
    }
    address.port = m_Config.Port;
    // The two zeros leave bandwidth unlimited in both directions. The peer count exceeds
    // MaxClients on purpose, as ENet ignores connection attempts once its slots are gone and
    // OnConnect could then give no reason.
    m_Host = enet_host_create(&address, m_Config.Limits.MaxClients + SparePeers, Wire::ChannelCount, 0, 0);
    if (!m_Host) {
        error = "cannot listen on " + m_Config.BindAddress + ":" + std::to_string(m_Config.Port);
        return false;
    }
    // The transport reassembles at most one message's worth, so no peer can make it buffer more.
    m_Host->maximumPacketSize = Wire::MaxPacketBytes;
    // Bounds what one peer may have waiting for delivery in total, here eight packets of the
    // largest size.
    m_Host->maximumWaitingData = Wire::MaxPacketBytes * 8;
    // The port is read back from the socket because a configured port of 0 lets the system pick
    // one.
    ENetAddress bound{};
    enet_socket_get_address(m_Host->socket, &bound);
    m_Port = bound.port;
    return true;
}

// Waits at most waitMs for the first event, a negative value counting as 0, then takes the events
// already queued without waiting again. The timers run even when nothing arrived.
void RoomServer::Poll(int waitMs) {
    ENetEvent event;
    int result = enet_host_service(m_Host, &event, static_cast<enet_uint32>(std::max(waitMs, 0)));
    while (result > 0) {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            OnConnect(event.peer, event.data);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            OnDisconnect(event.peer);
            break;
        case ENET_EVENT_TYPE_RECEIVE: {
            ++m_Stats.PacketsIn;
            m_Stats.BytesIn += event.packet->dataLength;
            auto found = m_Sessions.find(event.peer);
            // Peers refused in OnConnect have no session, so whatever they still send is dropped
            // here. The span points into the ENet packet, which is destroyed right after, so a
            // handler must copy what it wants to keep.
            if (found != m_Sessions.end())
                OnPacket(*found->second, {event.packet->data, event.packet->dataLength}, event.channelID);
            enet_packet_destroy(event.packet);
            break;
        }
        case ENET_EVENT_TYPE_NONE:
            break;
        }
        result = enet_host_check_events(m_Host, &event);
    }
    // No flush here: the next Poll's service call sends what this one queued before it waits, and every
    // send pass walks all peers, so one pass per round keeps the cost per client flat.
    RunTimers();
}

// The old directory is destroyed along with its listings and nothing is carried over, so this
// belongs before any room is published. The new one must not be null, because the constructor's
// fallback does not apply here.
void RoomServer::JoinRegion(std::unique_ptr<IRoomDirectory> directory, std::string hostName) {
    m_Directory = std::move(directory);
    m_Config.HostName = std::move(hostName);
}

// Does nothing without a host, so a second call is harmless. Poll must not be called afterwards,
// since it uses m_Host unchecked.
void RoomServer::Shutdown() {
    if (!m_Host) return;
    for (auto& [peer, session] : m_Sessions)
        enet_peer_disconnect(peer, static_cast<enet_uint32>(DisconnectCause::DisconnectByServerLogic));
    enet_host_flush(m_Host);
    // Give the disconnects a moment to leave; clients that do not answer time out on their side.
    const double until = Now() + 0.2;
    ENetEvent event;
    // OnDisconnect erases the session, so the loop ends early once each client has acknowledged,
    // and after about 0.2 s otherwise. Packets still coming in are freed unread.
    while (!m_Sessions.empty() && Now() < until && enet_host_service(m_Host, &event, 10) >= 0) {
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) OnDisconnect(event.peer);
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    }
    // Rooms still open are taken out of the directory, which other processes may share and would
    // otherwise go on listing them.
    for (auto& [name, room] : m_Rooms)
        m_Directory->Remove(name);
    m_Rooms.clear();
    // The lobby holds plain pointers to sessions, so it is emptied before the sessions are
    // destroyed.
    m_Lobby.clear();
    m_Sessions.clear();
    enet_host_destroy(m_Host);
    m_Host = nullptr;
}

void RoomServer::OnConnect(ENetPeer* peer, std::uint32_t data) {
    // `data` is the number the client passed when connecting. A refused peer gets no session, and
    // its later disconnect event finds nothing to clean up.
    if (data != Wire::ProtocolVersion) {
        enet_peer_disconnect(peer, static_cast<enet_uint32>(DisconnectCause::ProtocolMismatch));
        return;
    }
    if (m_Sessions.size() >= m_Config.Limits.MaxClients) {
        enet_peer_disconnect(peer, static_cast<enet_uint32>(DisconnectCause::MaxCcuReached));
        return;
    }
    // The transport's own timeout stays well above ours, so a silent client that comes back is still
    // connected and can be told it timed out.
    const double timeout = m_Config.Limits.ClientTimeoutSeconds;
    // With a client timeout of 10 s the transport gives up between 30 and 60 s; with 1 s the
    // floors of 5 and 10 s apply. The 0 selects ENet's default retry limit.
    enet_peer_timeout(peer, 0, std::max<std::uint32_t>(5000, Milliseconds(timeout * 3)),
                      std::max<std::uint32_t>(10000, Milliseconds(timeout * 6)));
    auto session = std::make_unique<ServerSession>();
    const double now = Now();
    session->Peer = peer;
    session->ConnectedAt = session->LastHeard = session->BadWindowStart = now;
    // Streams and other messages draw on separate buckets, so a burst of stream records cannot use
    // up the allowance for operations.
    session->Operations = TokenBucket(m_Config.Limits.OperationsPerSecond, now);
    session->Streams = TokenBucket(m_Config.Limits.StreamRecordsPerSecond, now);
    m_Sessions.emplace(peer, std::move(session));
}

void RoomServer::OnDisconnect(ENetPeer* peer) {
    auto found = m_Sessions.find(peer);
    if (found == m_Sessions.end()) return;
    // Room and lobby are left while the session still exists; erasing it first would leave them
    // with a dangling pointer.
    LeaveCurrentRoom(*found->second);
    LeaveLobby(*found->second);
    m_Sessions.erase(found);
}

// Checks run from cheapest to dearest: session state, rate, type, and only then decoding. A
// message over the rate still refreshes LastHeard, so a busy client is not taken for a silent one.
void RoomServer::OnPacket(ServerSession& session, std::span<const std::uint8_t> packet,
                          std::uint8_t channel) {
    if (session.Closing) return;
    // RunTimers has already taken this client out of its room and lobby; its first packet
    // afterwards is answered with the reason and not processed.
    if (session.TimedOut) {
        Close(session, DisconnectCause::ClientTimeout);
        return;
    }
    const double now = Now();
    session.LastHeard = now;
    const bool stream = channel == Wire::StreamChannel;
    if (!(stream ? session.Streams : session.Operations).Take(now)) {
        ++m_Stats.OverLimit;
        // Bad comes before the answer because it may close the session, and AnswerOverRate then
        // stays silent.
        Bad(session);
        if (!stream) AnswerOverRate(session, PeekMessageType(packet));
        return;
    }
    const auto type = PeekMessageType(packet);
    // Stream records must use the stream channel and other types must not, so a StreamRecord on
    // the reliable channel is malformed. Hello is accepted only before the welcome, and nothing
    // else is.
    if (!type || (stream != (*type == MessageType::StreamRecord)) ||
        (!session.Welcomed && *type != MessageType::Hello) ||
        (session.Welcomed && *type == MessageType::Hello)) {
        ++m_Stats.Malformed;
        Bad(session);
        return;
    }
    Dispatch(session, *type, packet);
}

// Decodes the packet as M and calls the handler only if that succeeds, so handlers never see a
// half-read message. A failure counts as malformed and against the session.
template <class M, class Handler>
void RoomServer::Handle(ServerSession& session, std::span<const std::uint8_t> packet, Handler handler) {
    M message;
    if (!DecodeMessage(packet, message)) {
        ++m_Stats.Malformed;
        Bad(session);
        return;
    }
    handler(message);
}

void RoomServer::Dispatch(ServerSession& session, MessageType type, std::span<const std::uint8_t> packet) {
    auto& s = session;
    switch (type) {
    case MessageType::Hello:
        Handle<HelloMessage>(s, packet, [&](auto& m) { OnHello(s, m); });
        return;
    case MessageType::Ping:
        // The client's own time goes back unchanged beside the server's, so the server need not
        // remember pings.
        Handle<PingMessage>(s, packet, [&](auto& m) { Send(s, PongMessage{m.ClientTime, Now()}); });
        return;
    case MessageType::SetNickname:
        Handle<SetNicknameMessage>(s, packet, [&](auto& m) { OnSetNickname(s, m); });
        return;
    case MessageType::JoinLobby:
        Handle<JoinLobbyMessage>(s, packet, [&](auto&) { OnJoinLobby(s); });
        return;
    case MessageType::LeaveLobby:
        Handle<LeaveLobbyMessage>(s, packet, [&](auto&) { LeaveLobby(s); });
        return;
    case MessageType::CreateRoom:
        Handle<CreateRoomMessage>(s, packet, [&](auto& m) { OnCreateRoom(s, m); });
        return;
    case MessageType::JoinRoom:
        Handle<JoinRoomMessage>(s, packet, [&](auto& m) { OnJoinRoom(s, m); });
        return;
    case MessageType::JoinRandomRoom:
        Handle<JoinRandomRoomMessage>(s, packet, [&](auto& m) { OnJoinRandomRoom(s, m); });
        return;
    case MessageType::LeaveRoom:
        Handle<LeaveRoomMessage>(s, packet, [&](auto&) { OnLeaveRoom(s); });
        return;
    case MessageType::SetRoomProperties:
        Handle<SetRoomPropertiesMessage>(s, packet, [&](auto& m) { OnSetRoomProperties(s, m); });
        return;
    case MessageType::SetPlayerProperties:
        Handle<SetPlayerPropertiesMessage>(s, packet, [&](auto& m) { OnSetPlayerProperties(s, m); });
        return;
    case MessageType::SetRoomFlags:
        Handle<SetRoomFlagsMessage>(s, packet, [&](auto& m) { OnSetRoomFlags(s, m); });
        return;
    case MessageType::RaiseEvent:
        Handle<RaiseEventMessage>(s, packet, [&](auto& m) { OnRaiseEvent(s, m); });
        return;
    case MessageType::Instantiate:
        Handle<InstantiateMessage>(s, packet, [&](auto& m) { OnInstantiate(s, m); });
        return;
    case MessageType::RemoteCall:
        Handle<RemoteCallMessage>(s, packet, [&](auto& m) { OnRemoteCall(s, m); });
        return;
    case MessageType::StreamRecord:
        Handle<StreamRecordMessage>(s, packet, [&](auto& m) { OnStreamRecord(s, m); });
        return;
    case MessageType::Kick:
        Handle<KickMessage>(s, packet, [&](auto& m) { OnKick(s, m); });
        return;
    case MessageType::PresentTicket:
        Handle<PresentTicketMessage>(s, packet, [&](auto& m) { OnPresentTicket(s, m); });
        return;
    default:
        break; // server-to-client types and unknown codes
    }
    // Reached only through the default case, since each handled type returns.
    ++m_Stats.Malformed;
    Bad(session);
}

void RoomServer::RunTimers() {
    const double now = Now();
    if (now >= m_NextTimeoutCheck) {
        m_NextTimeoutCheck = now + TimeoutCheckSeconds;
        const double unixMs = UnixMilliseconds();
        // A used ticket is remembered only until its stored Unix time has passed, which keeps the
        // map from growing without end.
        std::erase_if(m_UsedTickets, [&](const auto& used) { return used.second < unixMs; });
        for (auto& [peer, session] : m_Sessions) {
            if (session->Closing || session->TimedOut) continue;
            if (!session->Welcomed && now - session->ConnectedAt > m_Config.Limits.HelloTimeoutSeconds) {
                Close(*session, DisconnectCause::ProtocolMismatch);
            } else if (session->Welcomed && now - session->LastHeard > m_Config.Limits.ClientTimeoutSeconds) {
                // The session is flagged and not closed, so the peer stays connected and can hear
                // the cause if it speaks again. Until then it still counts towards MaxClients.
                session->TimedOut = true;
                LeaveCurrentRoom(*session);
                LeaveLobby(*session);
            }
        }
    }
    // Runs on each round, outside the interval checks; the directory gets the session count as
    // this process's load.
    m_Directory->Tick(m_Sessions.size());
    if (now >= m_NextLobbyFlush) {
        m_NextLobbyFlush = now + m_Config.Limits.LobbyUpdateSeconds;
        FlushLobbyChanges();
    }
}

void RoomServer::FlushLobbyChanges() {
    // Changes are taken even when the lobby is empty; otherwise they would pile up and reach a
    // later lobby as old news.
    std::vector<RoomListing> changes = m_Directory->TakeChanges();
    if (changes.empty() || m_Lobby.empty()) return;
    SendRoomList(std::move(changes), false, {m_Lobby.begin(), m_Lobby.end()});
}

void RoomServer::SendRoomList(std::vector<RoomListing> rooms, bool complete,
                              const std::vector<ServerSession*>& receivers) {
    // Split into packets by measured size, so a busy region never makes an oversized message; always at
    // least one, so a client joining the lobby hears that it is in.
    RoomListMessage message;
    // Only the first packet carries the flag, as flush clears it: a full list split in three goes
    // out as true, false, false. An empty change list sends nothing.
    message.Complete = complete;
    std::size_t size = MeasureMessage(message);
    auto flush = [&] {
        EncodeMessage(message, m_Scratch);
        for (ServerSession* receiver : receivers)
            if (!receiver->Closing) SendPacket(receiver->Peer, m_Scratch, Wire::ReliableChannel);
        message.Complete = false;
        message.Rooms.clear();
        size = MeasureMessage(message);
    };
    for (RoomListing& listing : rooms) {
        WireMeasure measure;
        listing.Serialize(measure);
        // The check comes before the listing is added, so a full message goes out first and the
        // listing starts the next one.
        if (size + measure.Size() > Wire::MaxPacketBytes || message.Rooms.size() == Wire::MaxRoomsPerList)
            flush();
        size += measure.Size();
        message.Rooms.push_back(std::move(listing));
    }
    if (!message.Rooms.empty() || complete) flush();
}

void RoomServer::Fail(ServerSession& session, MessageType operation, ErrorCode code) {
    ++m_Stats.Refused;
    Send(session, OperationFailedMessage{operation, static_cast<std::int32_t>(code),
                                         std::string(ErrorCodeMessage(code))});
}

void RoomServer::AnswerOverRate(ServerSession& session, std::optional<MessageType> type) {
    // A client waiting on a create, join or leave must hear it was refused, or it waits for ever. The
    // answer rides on the bad-message count just taken, so a flooder is cut off before replies pile up.
    if (session.Closing || !session.Welcomed || !type) return;
    const auto code = static_cast<std::uint8_t>(*type);
    // Relies on the enum's order: client requests lie after Ping and up to PresentTicket. A new
    // request type placed outside that range would get no answer here.
    const bool request = code > static_cast<std::uint8_t>(MessageType::Ping) &&
                         code <= static_cast<std::uint8_t>(MessageType::PresentTicket) &&
                         *type != MessageType::StreamRecord;
    if (request) Fail(session, *type, ErrorCode::RateLimited);
}

void RoomServer::Bad(ServerSession& session) {
    const double now = Now();
    // The window starts afresh at the first bad message after it has run out. With a limit of 10,
    // the eleventh bad message within one window drops the client.
    if (now - session.BadWindowStart > m_Config.Limits.BadMessageWindowSeconds) {
        session.BadWindowStart = now;
        session.BadMessages = 0;
    }
    if (++session.BadMessages > m_Config.Limits.BadMessageLimit) {
        ++m_Stats.BadClientsDropped;
        const std::string warning = "Dropping a client that keeps sending bad messages";
        m_Config.Warn ? m_Config.Warn(warning) : Log::Warning(warning);
        Close(session, DisconnectCause::DisconnectByServerLogic);
    }
}

void RoomServer::Close(ServerSession& session, DisconnectCause cause) {
    if (session.Closing) return;
    // Set before leaving the room and lobby, so the sends this causes skip the session and a
    // nested Close returns at once.
    session.Closing = true;
    LeaveCurrentRoom(session);
    LeaveLobby(session);
    // The later variant delivers packets already queued before disconnecting, so a last answer
    // still arrives, and the cause travels as the disconnect's data.
    enet_peer_disconnect_later(session.Peer, static_cast<enet_uint32>(cause));
}

void RoomServer::SendPacket(ENetPeer* peer, const std::vector<std::uint8_t>& bytes, std::uint8_t channel) {
    const enet_uint32 flags = channel == Wire::ReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (!packet) return;
    // ENet takes ownership of the packet only when the send succeeds; after a failure it must be
    // freed here.
    if (enet_peer_send(peer, channel, packet) != 0) {
        enet_packet_destroy(packet);
        return;
    }
    ++m_Stats.PacketsOut;
    m_Stats.BytesOut += bytes.size();
}

// Sends what the caller has already encoded into m_Scratch. Traffic is counted per receiver, so
// 100 bytes to three members add 300.
void RoomServer::BroadcastScratch(const ServerRoom& room, const ServerSession* sender, To to,
                                  std::uint8_t channel) {
    const enet_uint32 flags = channel == Wire::ReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0;
    // One packet shared by every receiver; the transport frees it after the last send.
    ENetPacket* packet = enet_packet_create(m_Scratch.data(), m_Scratch.size(), flags);
    if (!packet) return;
    for (ServerSession* member : room.Members) {
        if ((to == To::Others && member == sender) || member->Closing) continue;
        if (enet_peer_send(member->Peer, channel, packet) == 0) {
            ++m_Stats.PacketsOut;
            m_Stats.BytesOut += m_Scratch.size();
        }
    }
    // No reference means no send took the packet, as in a room with only the sender, so nobody
    // else would free it.
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
}
