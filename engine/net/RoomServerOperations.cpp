// The operations of the room server: what each client request may do, checked against the sender's
// place (lobby, room, master, owner) and the limits before anything changes.
#include "engine/net/DisconnectCause.h"
#include "engine/net/RoomServer.h"

#include <enet/enet.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t MaxViewsPerPlayer = 8; // networked objects one player may own at a time
constexpr double StreamClockTolerance = 5;   // s a sender's stamp may differ from the server clock

} // namespace

// A client whose AppId or AppVersion differs from the configured pair is closed before Welcomed is
// set or anything else in the session changes. Both values must match exactly; there is no range
// of compatible versions.
void RoomServer::OnHello(ServerSession& session, HelloMessage& message) {
    if (message.AppId != m_Config.AppId || message.AppVersion != m_Config.AppVersion) {
        Close(session, DisconnectCause::ProtocolMismatch);
        return;
    }
    session.Welcomed = true;
    // The welcome carries the server's current clock reading, which gives the client a base for
    // the stamps it later puts on stream records. It goes out before the nickname is checked, so a
    // refused name reaches the client after the welcome, not instead of it.
    Send(session, WelcomeMessage{Now(), m_Config.Region});
    // A name over the limit leaves the player unnamed, and says so; the connection itself is fine.
    if (message.Nickname.size() <= m_Config.Limits.MaxNicknameBytes)
        session.Nickname = message.Nickname;
    else
        Fail(session, MessageType::Hello, ErrorCode::InvalidName);
}

// Unlike the name sent with the hello, an over-limit name here counts against the sender and
// leaves the old nickname in place. The limit is in bytes, so a name in a multi-byte encoding
// reaches it with fewer characters.
void RoomServer::OnSetNickname(ServerSession& session, SetNicknameMessage& message) {
    if (message.Nickname.size() > m_Config.Limits.MaxNicknameBytes) {
        ++m_Stats.OverLimit;
        Bad(session);
        Fail(session, MessageType::SetNickname, ErrorCode::InvalidName);
        return;
    }
    session.Nickname = message.Nickname;
    // Outside a room there is nobody to tell: EnterRoom hands the stored nickname to the members
    // when the player joins one.
    if (session.Room)
        Broadcast(*session.Room, NicknameChangedMessage{session.Actor, session.Nickname}, &session, To::All);
}

// A player is either in a room or in the lobby, not both: this refuses while a room is set, and
// EnterRoom takes the session out of the lobby. Joining twice is harmless, since m_Lobby is a set,
// and simply sends the complete list again.
void RoomServer::OnJoinLobby(ServerSession& session) {
    if (session.Room) {
        Fail(session, MessageType::JoinLobby, ErrorCode::InvalidOperation);
        return;
    }
    session.InLobby = true;
    m_Lobby.insert(&session);
    SendRoomList(m_Directory->VisibleRooms(), true, {&session});
}

// InLobby and m_Lobby record the same fact and must change together. m_Lobby holds raw pointers,
// so a session left in it must not be destroyed. Calling this for a session that is not in the
// lobby has no effect.
void RoomServer::LeaveLobby(ServerSession& session) {
    session.InLobby = false;
    m_Lobby.erase(&session);
}

// Only checks and changes nothing, so callers run it before applying any change and a refused
// message leaves no half-applied set. The size limit on values concerns strings alone; other value
// types pass.
ErrorCode RoomServer::CheckProperties(const Properties& current, const Properties& changes,
                                      std::size_t maxKeys) const {
    const ServerLimits& limits = m_Config.Limits;
    std::size_t keys = current.size();
    for (const auto& [key, value] : changes) {
        if (key.empty() || key.size() > limits.MaxKeyBytes) return ErrorCode::LimitExceeded;
        if (const auto* text = std::get_if<std::string>(&value); text && text->size() > limits.MaxValueBytes)
            return ErrorCode::LimitExceeded;
        // Only keys that are new to the set add to the count. With 9 current keys and 3 changes,
        // one of which overwrites an existing key, the result is 9 + 2 = 11, compared with
        // maxKeys. Overwriting therefore still works when the set is full.
        if (!current.contains(key)) ++keys;
    }
    return keys <= maxKeys ? ErrorCode::Ok : ErrorCode::LimitExceeded;
}

bool RoomServer::CheckItems(const std::vector<PropertyValue>& items) const {
    return std::all_of(items.begin(), items.end(), [&](const PropertyValue& item) {
        const auto* text = std::get_if<std::string>(&item);
        return !text || text->size() <= m_Config.Limits.MaxValueBytes;
    });
}

// Sends the NotInRoom reply itself, so a caller that gets false just returns; a second Fail would
// answer the same request twice.
bool RoomServer::InRoom(ServerSession& session, MessageType operation) {
    if (session.Room) return true;
    Fail(session, operation, ErrorCode::NotInRoom);
    return false;
}

// Tests the room first, because session.Room is dereferenced next. A player outside any room hears
// NotInRoom, a member who is not the master hears NotAllowed, and the reply has already been sent
// when this returns false.
bool RoomServer::IsMaster(ServerSession& session, MessageType operation) {
    if (!InRoom(session, operation)) return false;
    if (session.Room->MasterActor == session.Actor) return true;
    Fail(session, operation, ErrorCode::NotAllowed);
    return false;
}

// All checks come before the name is claimed, so a refused request leaves neither a claim nor a
// room behind. Only the over-limit cases count against the sender; a bad or taken name is just
// answered.
void RoomServer::OnCreateRoom(ServerSession& session, CreateRoomMessage& message) {
    const ServerLimits& limits = m_Config.Limits;
    const MessageType op = MessageType::CreateRoom;
    if (session.Room) return Fail(session, op, ErrorCode::InvalidOperation);
    if (message.Name.empty() || message.Name.size() > limits.MaxRoomNameBytes)
        return Fail(session, op, ErrorCode::InvalidName);
    // Looks in this process's own rooms and in the directory, which may list rooms held by other
    // processes. This is an early answer only: the name can still be taken before the Claim below,
    // which decides.
    if (m_Rooms.contains(message.Name) || m_Directory->Find(message.Name))
        return Fail(session, op, ErrorCode::RoomExists);
    if (m_Rooms.size() >= limits.MaxRooms) return Fail(session, op, ErrorCode::TooManyRooms);
    const bool keysFit =
        message.LobbyKeys.size() <= limits.MaxRoomProperties &&
        std::all_of(message.LobbyKeys.begin(), message.LobbyKeys.end(),
                    [&](const std::string& k) { return !k.empty() && k.size() <= limits.MaxKeyBytes; });
    if (message.MaxPlayers > limits.MaxPlayersPerRoom || !keysFit ||
        CheckProperties({}, message.CustomProperties, limits.MaxRoomProperties) != ErrorCode::Ok) {
        ++m_Stats.OverLimit;
        Bad(session);
        return Fail(session, op, ErrorCode::LimitExceeded);
    }
    // In a shared region the room may be placed in another process. A CreatePass equal to the
    // requested name skips that step, so the room is made here. When CreateElsewhere returns true
    // the request has been dealt with; on false, creation goes on in this process.
    if (m_Directory->Shared() && session.CreatePass != message.Name && CreateElsewhere(session, message.Name))
        return;
    // The pass is spent even if one of the next two checks refuses the request, so it cannot cover
    // a later create.
    session.CreatePass.clear();
    if (!m_Directory->Reachable()) return Fail(session, op, ErrorCode::DirectoryUnreachable);
    if (!m_Directory->Claim(message.Name)) return Fail(session, op, ErrorCode::RoomExists);
    auto room = std::make_unique<ServerRoom>();
    room->Name = message.Name;
    // A MaxPlayers of 0 means "as many as the server allows". With a limit of 16, a request for 0
    // gives 16 and a request for 4 gives 4; anything above the limit was refused earlier.
    room->MaxPlayers =
        static_cast<std::uint8_t>(message.MaxPlayers == 0 ? limits.MaxPlayersPerRoom : message.MaxPlayers);
    room->IsOpen = message.IsOpen;
    room->IsVisible = message.IsVisible;
    room->CustomProperties = std::move(message.CustomProperties);
    room->LobbyKeys = std::move(message.LobbyKeys);
    // The reference is taken before the pointer is moved into the map. The room itself stays at
    // the same address, so `created` remains valid, while `room` is null after the emplace.
    ServerRoom& created = *room;
    m_Rooms.emplace(created.Name, std::move(room));
    EnterRoom(session, created, true);
}

// Returns a room that the session may enter right now, or null after having sent the reason, so
// callers add no reply of their own. The room can close or fill between requests, which is why the
// result goes straight to EnterRoom and is not kept.
ServerRoom* RoomServer::RoomToEnter(ServerSession& session, MessageType operation, std::string_view name) {
    if (session.Room) {
        Fail(session, operation, ErrorCode::InvalidOperation);
        return nullptr;
    }
    auto found = m_Rooms.find(name);
    if (found == m_Rooms.end()) {
        Fail(session, operation, ErrorCode::RoomNotFound);
        return nullptr;
    }
    ServerRoom& room = *found->second;
    if (!room.IsOpen) {
        Fail(session, operation, ErrorCode::RoomClosed);
        return nullptr;
    }
    if (room.IsFull()) {
        Fail(session, operation, ErrorCode::RoomFull);
        return nullptr;
    }
    return &room;
}

void RoomServer::OnJoinRoom(ServerSession& session, JoinRoomMessage& message) {
    if (message.Name.size() > m_Config.Limits.MaxRoomNameBytes)
        return Fail(session, MessageType::JoinRoom, ErrorCode::InvalidName);
    // Takes the reservation path in a shared region, except when the room is held here and the
    // directory cannot be reached. A room that is not held here still goes through JoinReserved
    // during an outage, as this process has no count for it.
    if (m_Directory->Shared() && !(m_Rooms.contains(message.Name) && !m_Directory->Reachable())) {
        if (session.Room) return Fail(session, MessageType::JoinRoom, ErrorCode::InvalidOperation);
        // `last` is true because a join by name has no other room to fall back on.
        JoinReserved(session, MessageType::JoinRoom, message.Name, true);
        return;
    }
    // One process (or Redis away and the room is ours): the room's own count is the whole truth.
    if (ServerRoom* room = RoomToEnter(session, MessageType::JoinRoom, message.Name))
        EnterRoom(session, *room, false);
}

void RoomServer::OnJoinRandomRoom(ServerSession& session, JoinRandomRoomMessage& message) {
    const MessageType op = MessageType::JoinRandomRoom;
    if (session.Room) return Fail(session, op, ErrorCode::InvalidOperation);
    if (m_Directory->Shared()) {
        if (!m_Directory->Reachable()) return Fail(session, op, ErrorCode::DirectoryUnreachable);
        // Our copy of the directory may be a moment behind: a room filled meanwhile sends us on to another.
        constexpr int Attempts = 8;
        // JoinReserved returns false when the chosen room was taken meanwhile, and the next round
        // draws another. On the eighth round, attempt 7, `last` is true. Running out of listings
        // ends the search early with NoMatchFound.
        for (int attempt = 0; attempt < Attempts; ++attempt) {
            auto listing = m_Directory->FindRandom(message.Filter, message.ExpectedMaxPlayers, m_Random);
            if (!listing) break;
            if (JoinReserved(session, op, listing->Name, attempt + 1 == Attempts)) return;
        }
        return Fail(session, op, ErrorCode::NoMatchFound);
    }
    auto listing = m_Directory->FindRandom(message.Filter, message.ExpectedMaxPlayers, m_Random);
    if (!listing) return Fail(session, op, ErrorCode::NoMatchFound);
    // The listing only suggests a name; RoomToEnter checks the room itself again for being
    // present, open and not full.
    if (ServerRoom* room = RoomToEnter(session, op, listing->Name)) EnterRoom(session, *room, false);
}

// Callers must have checked that the session is in no room and that this room can take it; nothing
// is refused here. The order of messages matters to the newcomer: the room's state first, then the
// members, then their views, and JoinFinished once the picture is complete.
void RoomServer::EnterRoom(ServerSession& session, ServerRoom& room, bool created) {
    LeaveLobby(session);
    session.Room = &room;
    // Numbers are handed out upwards and not reused within a room, so a message about a departed
    // actor cannot be mistaken for one about a newcomer.
    session.Actor = room.NextActor++;
    session.PlayerProperties.clear();
    if (created) room.MasterActor = session.Actor;
    Send(session, JoinedRoomMessage{room.Name, created, session.Actor, room.MasterActor, room.MaxPlayers,
                                    room.IsOpen, room.IsVisible, room.CustomProperties, room.LobbyKeys});
    // The final `true` marks players who were already there; the announcement to the others below
    // sends false. The session is not yet in Members, so it is not listed to itself.
    for (ServerSession* member : room.Members)
        Send(session, PlayerEnteredMessage{member->Actor, member->Nickname, member->PlayerProperties, true});
    for (const ServerView& view : room.Views)
        Send(session, ViewCreatedMessage{view.ViewId, view.Owner, view.TemplateName, view.Data});
    Send(session, JoinFinishedMessage{});
    Broadcast(room, PlayerEnteredMessage{session.Actor, session.Nickname, {}, false}, &session, To::Others);
    // Appending keeps Members in ascending actor order, which the choice of a new master in
    // LeaveCurrentRoom relies on. It also has to come before PublishRoom, so the listing is built
    // with the newcomer included.
    room.Members.push_back(&session);
    PublishRoom(room);
}

void RoomServer::OnLeaveRoom(ServerSession& session) {
    if (!InRoom(session, MessageType::LeaveRoom)) return;
    LeaveCurrentRoom(session);
    Send(session, LeftRoomMessage{});
}

// Does nothing when the session is in no room. The session is taken out of Members and reset
// first, so the broadcasts that follow concern only those who stay; the actor number is saved
// beforehand because it is needed to find the views.
void RoomServer::LeaveCurrentRoom(ServerSession& session) {
    ServerRoom* room = session.Room;
    if (!room) return;
    const int actor = session.Actor;
    std::erase(room->Members, &session);
    session.Room = nullptr;
    session.Actor = 0;
    session.PlayerProperties.clear();
    if (room->Members.empty()) {
        const std::string name = room->Name; // the room owns its name
        // The last member to leave ends the room. Erasing it from m_Rooms destroys the object, so
        // `room` must not be touched afterwards, and there is nobody left to notify.
        m_Directory->Remove(name);
        m_Rooms.erase(name);
        return;
    }
    // Its networked objects go with their owner, on every client.
    for (const ServerView& view : room->Views)
        if (view.Owner == actor) Broadcast(*room, ViewDestroyedMessage{view.ViewId}, nullptr, To::All);
    // Views are erased only after their destruction has been announced, since the loop above reads
    // their ids from this list.
    std::erase_if(room->Views, [&](const ServerView& view) { return view.Owner == actor; });
    Broadcast(*room, PlayerLeftMessage{actor}, nullptr, To::All);
    if (room->MasterActor == actor) {
        // The longest-standing member takes over. If actors 1, 2 and 5 are present and master 1
        // leaves, the front is now 2. Members cannot be empty here, because that case returned
        // above.
        room->MasterActor = room->Members.front()->Actor; // members stay in actor order
        Broadcast(*room, MasterChangedMessage{room->MasterActor}, nullptr, To::All);
    }
    PublishRoom(*room);
}

// Sends the room's whole current listing under this process's host name. Call it after a change to
// anything the listing shows, not before.
void RoomServer::PublishRoom(const ServerRoom& room) {
    m_Directory->Publish(room.Listing(m_Config.HostName));
}

void RoomServer::OnSetRoomProperties(ServerSession& session, SetRoomPropertiesMessage& message) {
    const MessageType op = MessageType::SetRoomProperties;
    if (!IsMaster(session, op)) return;
    ServerRoom& room = *session.Room;
    if (CheckProperties(room.CustomProperties, message.Changes, m_Config.Limits.MaxRoomProperties) !=
        ErrorCode::Ok) {
        ++m_Stats.OverLimit;
        Bad(session);
        return Fail(session, op, ErrorCode::LimitExceeded);
    }
    bool listed = false;
    // The directory is updated only if a changed key is among the room's LobbyKeys. If those hold
    // just "map", changing "score" reaches the members but causes no publish. The loop must finish
    // before the broadcast, which moves Changes away.
    for (const auto& [key, value] : message.Changes) {
        room.CustomProperties.insert_or_assign(key, value);
        listed =
            listed || std::find(room.LobbyKeys.begin(), room.LobbyKeys.end(), key) != room.LobbyKeys.end();
    }
    Broadcast(room, RoomPropertiesChangedMessage{std::move(message.Changes)}, &session, To::All);
    if (listed) PublishRoom(room);
}

void RoomServer::OnSetPlayerProperties(ServerSession& session, SetPlayerPropertiesMessage& message) {
    const MessageType op = MessageType::SetPlayerProperties;
    if (!InRoom(session, op)) return;
    // Players may change only their own properties; even the master cannot set those of someone
    // else.
    if (message.Actor != session.Actor) return Fail(session, op, ErrorCode::NotAllowed);
    if (CheckProperties(session.PlayerProperties, message.Changes, m_Config.Limits.MaxPlayerProperties) !=
        ErrorCode::Ok) {
        ++m_Stats.OverLimit;
        Bad(session);
        return Fail(session, op, ErrorCode::LimitExceeded);
    }
    for (const auto& [key, value] : message.Changes)
        session.PlayerProperties.insert_or_assign(key, value);
    // The sender gets the change back too, so every member learns of it from the server's message.
    Broadcast(*session.Room, PlayerPropertiesChangedMessage{session.Actor, std::move(message.Changes)},
              &session, To::All);
}

void RoomServer::OnSetRoomFlags(ServerSession& session, SetRoomFlagsMessage& message) {
    if (!IsMaster(session, MessageType::SetRoomFlags)) return;
    ServerRoom& room = *session.Room;
    // Each flag changes only if its Set field is true, so a client can alter one without knowing
    // the other. The broadcast carries both resulting values.
    if (message.SetOpen) room.IsOpen = message.IsOpen;
    if (message.SetVisible) room.IsVisible = message.IsVisible;
    Broadcast(room, RoomFlagsChangedMessage{room.IsOpen, room.IsVisible}, &session, To::All);
    PublishRoom(room);
}

void RoomServer::OnRaiseEvent(ServerSession& session, RaiseEventMessage& message) {
    const MessageType op = MessageType::RaiseEvent;
    if (!InRoom(session, op)) return;
    if (!CheckItems(message.Content)) {
        ++m_Stats.OverLimit;
        Bad(session);
        return Fail(session, op, ErrorCode::LimitExceeded);
    }
    ServerRoom& room = *session.Room;
    // The actor number comes from the session, not from the message, so a client cannot raise an
    // event in another's name.
    EventRaisedMessage event{message.Code, session.Actor, std::move(message.Content)};
    switch (message.Receivers) {
    case ReceiverGroup::Others:
        Broadcast(room, event, &session, To::Others);
        break;
    case ReceiverGroup::All:
        Broadcast(room, event, &session, To::All);
        break;
    case ReceiverGroup::MasterClient:
        // Sent to one session rather than broadcast. If the sender is itself the master, it
        // receives its own event.
        if (ServerSession* master = room.FindActor(room.MasterActor)) Send(*master, event);
        break;
    }
}

void RoomServer::OnInstantiate(ServerSession& session, InstantiateMessage& message) {
    const MessageType op = MessageType::Instantiate;
    if (!InRoom(session, op)) return;
    ServerRoom& room = *session.Room;
    // Counts the sender's views before adding one: with 7 owned the request passes and makes the
    // eighth, with 8 it is refused. Views of other members do not count.
    const auto owned = std::count_if(room.Views.begin(), room.Views.end(),
                                     [&](const ServerView& view) { return view.Owner == session.Actor; });
    if (message.TemplateName.empty() || message.TemplateName.size() > m_Config.Limits.MaxRoomNameBytes ||
        !CheckItems(message.Data) || static_cast<std::size_t>(owned) >= MaxViewsPerPlayer) {
        ++m_Stats.OverLimit;
        Bad(session);
        return Fail(session, op, ErrorCode::LimitExceeded);
    }
    ServerView view{room.NextViewId++, session.Actor, std::move(message.TemplateName),
                    std::move(message.Data)};
    // Announced before the view is moved into the room's list, because the move empties its name
    // and data. The stored copy is what EnterRoom replays to players who join later.
    Broadcast(room, ViewCreatedMessage{view.ViewId, view.Owner, view.TemplateName, view.Data}, &session,
              To::All);
    room.Views.push_back(std::move(view));
}

void RoomServer::OnRemoteCall(ServerSession& session, RemoteCallMessage& message) {
    const MessageType op = MessageType::RemoteCall;
    if (!InRoom(session, op)) return;
    const ServerView* view = session.Room->FindView(message.ViewId);
    // Only the owner of a view may call through it. An unknown view gets the same answer as
    // someone else's, and neither counts against the sender.
    if (!view || view->Owner != session.Actor) return Fail(session, op, ErrorCode::NotAllowed);
    if (message.Method.empty() || message.Method.size() > m_Config.Limits.MaxRoomNameBytes) {
        ++m_Stats.OverLimit;
        Bad(session);
        return Fail(session, op, ErrorCode::LimitExceeded);
    }
    Broadcast(*session.Room,
              RemoteCallReceivedMessage{message.ViewId, session.Actor, std::move(message.Method),
                                        std::move(message.Arguments)},
              &session, To::Others);
}

void RoomServer::OnStreamRecord(ServerSession& session, StreamRecordMessage& message) {
    // Streams are unreliable and frequent: a bad record is dropped and counted, never answered.
    const ServerView* view = session.Room ? session.Room->FindView(message.ViewId) : nullptr;
    // The test order matters: a null view, which also covers a sender outside any room, ends the
    // check before Owner is read.
    if (!view || view->Owner != session.Actor || !CheckItems(message.Items)) {
        ++m_Stats.Refused;
        Bad(session);
        return;
    }
    const double now = Now();
    // The sender's stamp is its estimate of our clock; one far from it is replaced by the arrival time.
    const double stamp =
        std::abs(message.SentServerTime - now) <= StreamClockTolerance ? message.SentServerTime : now;
    Broadcast(*session.Room, StreamReceivedMessage{message.ViewId, stamp, std::move(message.Items)}, &session,
              To::Others, Wire::StreamChannel);
}

void RoomServer::OnKick(ServerSession& session, KickMessage& message) {
    const MessageType op = MessageType::Kick;
    if (!IsMaster(session, op)) return;
    // The lookup covers only the master's own room, so nobody elsewhere can be kicked. An unknown
    // actor and the master's own number are both refused with NotAllowed.
    ServerSession* target = session.Room->FindActor(message.Actor);
    if (!target || target == &session) return Fail(session, op, ErrorCode::NotAllowed);
    Close(*target, DisconnectCause::Kicked);
}
