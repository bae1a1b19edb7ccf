/*
 * Defines the room protocol as plain structs whose Serialize walks the fields in wire order,
 * joined by && so that the first failure ends the walk. EncodeMessage, MeasureMessage and
 * DecodeMessage in MessageCodec.h run that walk with a writer, a measure or a reader, and handle
 * the leading type byte themselves through each message's Type constant. A failed decode may leave
 * a message partly filled, so its fields count only when the result is true. Reordering, adding or
 * removing a field changes the wire format for both ends at once.
 */
#pragma once
// Every message of the room service, one description each: the same Serialize serves encoding,
// decoding and measuring, so they cannot disagree. A packet is one type byte followed by the fields.
// docs/room-service-wire-format.md lists them with their meaning.
#include "engine/net/WireFields.h"

#include <cstdint>
#include <string>
#include <vector>

// The numbers are the first byte of a packet, so client and server must agree on them and existing
// ones must keep their value. Client requests use 1 to 18 and server messages 64 to 83, which
// leaves room to extend the first group without renumbering the second.
enum class MessageType : std::uint8_t {
    // Client to server.
    Hello = 1,
    Ping = 2,
    SetNickname = 3,
    JoinLobby = 4,
    LeaveLobby = 5,
    CreateRoom = 6,
    JoinRoom = 7,
    JoinRandomRoom = 8,
    LeaveRoom = 9,
    SetRoomProperties = 10,
    SetPlayerProperties = 11,
    SetRoomFlags = 12,
    RaiseEvent = 13,
    Instantiate = 14,
    RemoteCall = 15,
    StreamRecord = 16,
    Kick = 17,
    PresentTicket = 18,
    // Server to client.
    Welcome = 64,
    Pong = 65,
    RoomList = 66,
    OperationFailed = 67,
    JoinedRoom = 68,
    PlayerEntered = 69,
    JoinFinished = 70,
    LeftRoom = 71,
    PlayerLeft = 72,
    MasterChanged = 73,
    RoomPropertiesChanged = 74,
    PlayerPropertiesChanged = 75,
    RoomFlagsChanged = 76,
    EventRaised = 77,
    ViewCreated = 78,
    ViewDestroyed = 79,
    RemoteCallReceived = 80,
    StreamReceived = 81,
    NicknameChanged = 82,
    Redirect = 83,
};

// Who receives a raised event.
enum class ReceiverGroup : std::uint8_t { Others = 0, All = 1, MasterClient = 2 };

namespace Wire {
inline constexpr std::int32_t MaxId = INT32_MAX;
// Ids run from 1 to INT32_MAX, so a received 0 or negative id fails the decode. The id fields
// below therefore start at 1, the lowest value in range.
template <class S> bool SerializeId(S& s, std::int32_t& id) {
    return SerializeInt(s, id, 1, MaxId);
}
// One shared limit for every text field here: room names and nicknames, but also tickets, host
// names and error texts.
template <class S> bool SerializeName(S& s, std::string& v) {
    return SerializeString(s, v, MaxStringBytes);
}
} // namespace Wire

// All three fields are strings, so swapping two of them on one side would still decode, with the
// contents exchanged and no error.
struct HelloMessage {
    static constexpr MessageType Type = MessageType::Hello;
    std::string AppId;
    std::string AppVersion;
    std::string Nickname;
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeName(s, AppId) && Wire::SerializeName(s, AppVersion) &&
               Wire::SerializeName(s, Nickname);
    }
};

struct PingMessage {
    static constexpr MessageType Type = MessageType::Ping;
    double ClientTime = 0; // s on the client's own clock, echoed back
    template <class S> bool Serialize(S& s) { return Wire::SerializeDouble(s, ClientTime); }
};

struct SetNicknameMessage {
    static constexpr MessageType Type = MessageType::SetNickname;
    std::string Nickname;
    template <class S> bool Serialize(S& s) { return Wire::SerializeName(s, Nickname); }
};

// Without fields the packet is the type byte alone. DecodeMessage still runs its AtEnd check, so a
// packet with even one extra byte is dropped.
struct JoinLobbyMessage {
    static constexpr MessageType Type = MessageType::JoinLobby;
    template <class S> bool Serialize(S&) { return true; }
};

struct LeaveLobbyMessage {
    static constexpr MessageType Type = MessageType::LeaveLobby;
    template <class S> bool Serialize(S&) { return true; }
};

struct CreateRoomMessage {
    static constexpr MessageType Type = MessageType::CreateRoom;
    std::string Name;
    // Travels as one byte, so no request can ask for more than 255 players.
    std::uint8_t MaxPlayers = 0; // 0: the server's largest room
    bool IsOpen = true;
    bool IsVisible = true;
    Properties CustomProperties;
    // These are key names only; the values come from CustomProperties. The list may hold at most
    // Wire::MaxListedKeys entries.
    std::vector<std::string> LobbyKeys; // room properties the lobby lists
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeName(s, Name) && Wire::SerializeU8(s, MaxPlayers) &&
               Wire::SerializeBool(s, IsOpen) && Wire::SerializeBool(s, IsVisible) &&
               Wire::SerializeProperties(s, CustomProperties) &&
               Wire::SerializeStrings(s, LobbyKeys, Wire::MaxListedKeys);
    }
};

struct JoinRoomMessage {
    static constexpr MessageType Type = MessageType::JoinRoom;
    std::string Name;
    template <class S> bool Serialize(S& s) { return Wire::SerializeName(s, Name); }
};

// The two fields correspond to the arguments of MemoryRoomDirectory::FindRandom. An empty Filter
// with size 0 fits any room that is visible, open and not full.
struct JoinRandomRoomMessage {
    static constexpr MessageType Type = MessageType::JoinRandomRoom;
    Properties Filter;                   // every entry must equal the room's property
    std::uint8_t ExpectedMaxPlayers = 0; // 0: any size
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeProperties(s, Filter) && Wire::SerializeU8(s, ExpectedMaxPlayers);
    }
};

struct LeaveRoomMessage {
    static constexpr MessageType Type = MessageType::LeaveRoom;
    template <class S> bool Serialize(S&) { return true; }
};

struct SetRoomPropertiesMessage {
    static constexpr MessageType Type = MessageType::SetRoomProperties;
    // A PropertyValue holds a string, int, bool or float and has no null alternative, so an entry
    // can give a key a value but has no separate mark for deleting it.
    Properties Changes;
    template <class S> bool Serialize(S& s) { return Wire::SerializeProperties(s, Changes); }
};

struct SetPlayerPropertiesMessage {
    static constexpr MessageType Type = MessageType::SetPlayerProperties;
    std::int32_t Actor = 1; // whose properties; the server allows only the sender's own
    Properties Changes;
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeId(s, Actor) && Wire::SerializeProperties(s, Changes);
    }
};

struct SetRoomFlagsMessage {
    static constexpr MessageType Type = MessageType::SetRoomFlags;
    // Each flag travels as a pair, SetOpen with IsOpen and SetVisible with IsVisible, so a request
    // can tell "set to false" from "not mentioned". All four bools are on the wire in either case.
    bool SetOpen = false;
    bool IsOpen = false;
    bool SetVisible = false;
    bool IsVisible = false;
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeBool(s, SetOpen) && Wire::SerializeBool(s, IsOpen) &&
               Wire::SerializeBool(s, SetVisible) && Wire::SerializeBool(s, IsVisible);
    }
};

struct RaiseEventMessage {
    static constexpr MessageType Type = MessageType::RaiseEvent;
    std::uint8_t Code = 0;
    ReceiverGroup Receivers = ReceiverGroup::Others;
    std::vector<PropertyValue> Content;
    template <class S> bool Serialize(S& s) {
        // The enum passes through a plain byte so that its range can be checked before it becomes
        // a ReceiverGroup. Values 0 to 2 pass and 3 is refused, in both directions, so a new group
        // needs this limit raised as well.
        std::uint8_t group = static_cast<std::uint8_t>(Receivers);
        if (!Wire::SerializeU8(s, Code) || !Wire::SerializeU8(s, group) || group > 2) return false;
        // The field is assigned only when reading. EncodeMessage casts away const to call
        // Serialize, which is sound only as long as writing leaves every field alone.
        if constexpr (S::IsReading) Receivers = static_cast<ReceiverGroup>(group);
        return Wire::SerializeValues(s, Content, Wire::MaxItems);
    }
};

// The request carries no view id. ViewCreatedMessage repeats the template name and data with the
// id and the owner added in front.
struct InstantiateMessage {
    static constexpr MessageType Type = MessageType::Instantiate;
    std::string TemplateName;
    std::vector<PropertyValue> Data; // what every copy is created with (position, rotation, ...)
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeName(s, TemplateName) && Wire::SerializeValues(s, Data, Wire::MaxItems);
    }
};

struct RemoteCallMessage {
    static constexpr MessageType Type = MessageType::RemoteCall;
    std::int32_t ViewId = 1;
    std::string Method;
    // Remote calls take floats only, up to Wire::MaxCallArguments, unlike events and streams,
    // whose items may be any PropertyValue.
    std::vector<float> Arguments;
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeId(s, ViewId) && Wire::SerializeName(s, Method) &&
               Wire::SerializeFloats(s, Arguments, Wire::MaxCallArguments);
    }
};

// StreamReceivedMessage has the same three fields in the same order. The type byte alone separates
// the two, so a layout change here normally belongs there too.
struct StreamRecordMessage {
    static constexpr MessageType Type = MessageType::StreamRecord;
    std::int32_t ViewId = 1;
    double SentServerTime = 0; // the sender's synchronised server clock when it wrote the record, s
    std::vector<PropertyValue> Items;
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeId(s, ViewId) && Wire::SerializeDouble(s, SentServerTime) &&
               Wire::SerializeValues(s, Items, Wire::MaxItems);
    }
};

struct KickMessage {
    static constexpr MessageType Type = MessageType::Kick;
    std::int32_t Actor = 1;
    template <class S> bool Serialize(S& s) { return Wire::SerializeId(s, Actor); }
};

// After a redirect: the ticket the other process of the region gave for this one.
struct PresentTicketMessage {
    static constexpr MessageType Type = MessageType::PresentTicket;
    // Holds the text that arrived in RedirectMessage::Ticket. Both go through SerializeName, so a
    // ticket that fits in the redirect also fits here.
    std::string Ticket;
    template <class S> bool Serialize(S& s) { return Wire::SerializeName(s, Ticket); }
};

struct WelcomeMessage {
    static constexpr MessageType Type = MessageType::Welcome;
    // Pong reports the server's time again later, and the SentServerTime of stream records is
    // given on the server clock as well.
    double ServerTime = 0; // s since the server started
    std::string Region;
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeDouble(s, ServerTime) && Wire::SerializeName(s, Region);
    }
};

struct PongMessage {
    static constexpr MessageType Type = MessageType::Pong;
    // The echo lets a client work out the round trip without remembering what it sent: a ping
    // stamped 10.00 whose pong arrives at 10.08 on the same clock took 80 ms.
    double ClientTime = 0;
    double ServerTime = 0;
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeDouble(s, ClientTime) && Wire::SerializeDouble(s, ServerTime);
    }
};

// A room as the lobby sees it.
struct RoomListing {
    // A listing has no Type because it is not a packet of its own: RoomListMessage carries it, and
    // the room directory stores the same struct.
    std::string Name;
    std::uint8_t PlayerCount = 0;
    std::uint8_t MaxPlayers = 0;
    bool IsOpen = true;
    bool IsVisible = true;
    // MemoryRoomDirectory::TakeChanges sets this together with a player count of 0. A hidden room
    // keeps its other fields, while a deleted one has only its name filled in.
    bool Removed = false;       // the room is gone or hidden: lobbies drop it
    Properties LobbyProperties; // only the lobby-visible keys
    std::string Host;           // the process that hosts the room (not sent to clients)
    // Host is left out of the walk, so a freshly decoded listing has it empty. A new field that
    // clients should see has to be added here as well as above.
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeName(s, Name) && Wire::SerializeU8(s, PlayerCount) &&
               Wire::SerializeU8(s, MaxPlayers) && Wire::SerializeBool(s, IsOpen) &&
               Wire::SerializeBool(s, IsVisible) && Wire::SerializeBool(s, Removed) &&
               Wire::SerializeProperties(s, LobbyProperties);
    }
};

struct RoomListMessage {
    static constexpr MessageType Type = MessageType::RoomList;
    // Tells the receiver whether to replace its list or merge into it. When merging, entries with
    // Removed set take a room out.
    bool Complete = false; // the whole list (on joining the lobby) rather than the changes
    std::vector<RoomListing> Rooms;
    template <class S> bool Serialize(S& s) {
        // Each room is walked by its own Serialize on the same stream, so one bad listing fails
        // the whole message, not just that room.
        return Wire::SerializeBool(s, Complete) &&
               Wire::SerializeList(s, Rooms, Wire::MaxRoomsPerList, 10,
                                   [](S& st, RoomListing& room) { return room.Serialize(st); });
    }
};

struct OperationFailedMessage {
    static constexpr MessageType Type = MessageType::OperationFailed;
    MessageType Operation = MessageType::Hello; // the refused request
    std::int32_t Code = 0;                      // an ErrorCode
    std::string Message;
    template <class S> bool Serialize(S& s) {
        std::uint8_t operation = static_cast<std::uint8_t>(Operation);
        if (!Wire::SerializeU8(s, operation)) return false;
        // Any byte is accepted, so Operation can hold a number that no enumerator has. Code that
        // switches on it needs a default branch.
        if constexpr (S::IsReading) Operation = static_cast<MessageType>(operation);
        // Codes run from 0 to 32767; a negative one is out of range.
        return Wire::SerializeInt(s, Code, 0, INT16_MAX) && Wire::SerializeName(s, Message);
    }
};

struct JoinedRoomMessage {
    static constexpr MessageType Type = MessageType::JoinedRoom;
    std::string Name;
    bool Created = false;
    // LocalActor is the receiver's own number in the room. It equals MasterActor when the receiver
    // is also the master.
    std::int32_t LocalActor = 1;
    std::int32_t MasterActor = 1;
    std::uint8_t MaxPlayers = 0;
    bool IsOpen = true;
    bool IsVisible = true;
    Properties CustomProperties;
    // Names the properties that the lobby lists, as in CreateRoomMessage and under the same limit,
    // so the receiver can fill NetworkRoom::LobbyKeys.
    std::vector<std::string> LobbyKeys;
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeName(s, Name) && Wire::SerializeBool(s, Created) &&
               Wire::SerializeId(s, LocalActor) && Wire::SerializeId(s, MasterActor) &&
               Wire::SerializeU8(s, MaxPlayers) && Wire::SerializeBool(s, IsOpen) &&
               Wire::SerializeBool(s, IsVisible) && Wire::SerializeProperties(s, CustomProperties) &&
               Wire::SerializeStrings(s, LobbyKeys, Wire::MaxListedKeys);
    }
};

// A player of the room: the ones already there follow JoinedRoom (Initial), later arrivals come alone.
struct PlayerEnteredMessage {
    static constexpr MessageType Type = MessageType::PlayerEntered;
    std::int32_t Actor = 1;
    std::string Nickname;
    Properties CustomProperties;
    bool Initial = false;
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeId(s, Actor) && Wire::SerializeName(s, Nickname) &&
               Wire::SerializeProperties(s, CustomProperties) && Wire::SerializeBool(s, Initial);
    }
};

// Has no fields, so its place in the sequence of messages is all the information it gives.
struct JoinFinishedMessage {
    static constexpr MessageType Type = MessageType::JoinFinished;
    template <class S> bool Serialize(S&) { return true; }
};

// Names no actor, unlike PlayerLeftMessage, which says which player is gone.
struct LeftRoomMessage {
    static constexpr MessageType Type = MessageType::LeftRoom;
    template <class S> bool Serialize(S&) { return true; }
};

struct PlayerLeftMessage {
    static constexpr MessageType Type = MessageType::PlayerLeft;
    std::int32_t Actor = 1;
    template <class S> bool Serialize(S& s) { return Wire::SerializeId(s, Actor); }
};

// The body is a single id, exactly as in PlayerLeftMessage. "Actor 3 left" and "actor 3 is master"
// differ only in the type byte, so a wrong Type constant would decode without any error.
struct MasterChangedMessage {
    static constexpr MessageType Type = MessageType::MasterChanged;
    std::int32_t Actor = 1;
    template <class S> bool Serialize(S& s) { return Wire::SerializeId(s, Actor); }
};

// Carries the same body as SetRoomPropertiesMessage: changed entries to merge, not the full set of
// properties.
struct RoomPropertiesChangedMessage {
    static constexpr MessageType Type = MessageType::RoomPropertiesChanged;
    Properties Changes;
    template <class S> bool Serialize(S& s) { return Wire::SerializeProperties(s, Changes); }
};

struct PlayerPropertiesChangedMessage {
    static constexpr MessageType Type = MessageType::PlayerPropertiesChanged;
    std::int32_t Actor = 1;
    Properties Changes;
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeId(s, Actor) && Wire::SerializeProperties(s, Changes);
    }
};

// Both values are present, without the Set switches of SetRoomFlagsMessage, so a receiver can take
// them over as they stand.
struct RoomFlagsChangedMessage {
    static constexpr MessageType Type = MessageType::RoomFlagsChanged;
    bool IsOpen = true;
    bool IsVisible = true;
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeBool(s, IsOpen) && Wire::SerializeBool(s, IsVisible);
    }
};

// Compared with RaiseEventMessage, the receiver group is gone and the sender's actor number takes
// its place after the code.
struct EventRaisedMessage {
    static constexpr MessageType Type = MessageType::EventRaised;
    std::uint8_t Code = 0;
    std::int32_t Sender = 1;
    std::vector<PropertyValue> Content;
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeU8(s, Code) && Wire::SerializeId(s, Sender) &&
               Wire::SerializeValues(s, Content, Wire::MaxItems);
    }
};

struct ViewCreatedMessage {
    static constexpr MessageType Type = MessageType::ViewCreated;
    std::int32_t ViewId = 1;
    // The actor number of the owning player. A client can compare it with its own number to fill
    // NetworkViewInfo::IsMine.
    std::int32_t Owner = 1;
    std::string TemplateName;
    std::vector<PropertyValue> Data;
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeId(s, ViewId) && Wire::SerializeId(s, Owner) &&
               Wire::SerializeName(s, TemplateName) && Wire::SerializeValues(s, Data, Wire::MaxItems);
    }
};

struct ViewDestroyedMessage {
    static constexpr MessageType Type = MessageType::ViewDestroyed;
    std::int32_t ViewId = 1;
    template <class S> bool Serialize(S& s) { return Wire::SerializeId(s, ViewId); }
};

// Adds Sender to the fields of RemoteCallMessage, right after the view id. The argument limit must
// stay the same in both, or a call accepted in one direction could fail in the other.
struct RemoteCallReceivedMessage {
    static constexpr MessageType Type = MessageType::RemoteCallReceived;
    std::int32_t ViewId = 1;
    std::int32_t Sender = 1;
    std::string Method;
    std::vector<float> Arguments;
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeId(s, ViewId) && Wire::SerializeId(s, Sender) &&
               Wire::SerializeName(s, Method) && Wire::SerializeFloats(s, Arguments, Wire::MaxCallArguments);
    }
};

// Carries no sender, unlike RemoteCallReceivedMessage; the view id is the only link to the player
// who wrote the record.
struct StreamReceivedMessage {
    static constexpr MessageType Type = MessageType::StreamReceived;
    std::int32_t ViewId = 1;
    double SentServerTime = 0;
    std::vector<PropertyValue> Items;
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeId(s, ViewId) && Wire::SerializeDouble(s, SentServerTime) &&
               Wire::SerializeValues(s, Items, Wire::MaxItems);
    }
};

struct NicknameChangedMessage {
    static constexpr MessageType Type = MessageType::NicknameChanged;
    std::int32_t Actor = 1;
    std::string Nickname;
    template <class S> bool Serialize(S& s) {
        return Wire::SerializeId(s, Actor) && Wire::SerializeName(s, Nickname);
    }
};

// The room is (to be) hosted by another process of the region: connect there, say hello and present
// the ticket; a create is then sent again as it was.
struct RedirectMessage {
    static constexpr MessageType Type = MessageType::Redirect;
    // Tells the client which request to continue after reconnecting. As in OperationFailedMessage,
    // the decoded byte is not limited to known enumerators.
    MessageType Operation = MessageType::JoinRoom; // the request being carried over
    std::string Host;
    // Stays 0 until it is filled in; the 16 bits cover the full range of port numbers.
    std::uint16_t Port = 0;
    std::string Ticket;
    template <class S> bool Serialize(S& s) {
        std::uint8_t operation = static_cast<std::uint8_t>(Operation);
        if (!Wire::SerializeU8(s, operation)) return false;
        if constexpr (S::IsReading) Operation = static_cast<MessageType>(operation);
        return Wire::SerializeName(s, Host) && Wire::SerializeU16(s, Port) && Wire::SerializeName(s, Ticket);
    }
};
