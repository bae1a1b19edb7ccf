#pragma once
// Packets from messages and back. Decoding checks the type byte, every field's bounds and that nothing
// is left over; any failure leaves the caller with a dropped packet.
#include "engine/net/Messages.h"
#include "engine/net/WireStreams.h"

#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

template <class M> bool EncodeMessage(const M& message, std::vector<std::uint8_t>& out) {
    out.clear();
    WireWriter writer(out);
    std::uint8_t type = static_cast<std::uint8_t>(M::Type);
    // Writing never changes a field (see WireFields.h), so a const message can use the one description.
    return Wire::SerializeU8(writer, type) && const_cast<M&>(message).Serialize(writer) &&
           out.size() <= Wire::MaxPacketBytes;
}

template <class M> std::size_t MeasureMessage(const M& message) {
    WireMeasure measure;
    std::uint8_t type = 0;
    Wire::SerializeU8(measure, type);
    const_cast<M&>(message).Serialize(measure);
    return measure.Size();
}

std::optional<MessageType> PeekMessageType(std::span<const std::uint8_t> packet);

template <class M> bool DecodeMessage(std::span<const std::uint8_t> packet, M& message) {
    if (packet.empty() || packet.size() > Wire::MaxPacketBytes ||
        packet[0] != static_cast<std::uint8_t>(M::Type))
        return false;
    WireReader reader(packet.subspan(1));
    return message.Serialize(reader) && reader.AtEnd();
}

using AnyMessage =
    std::variant<HelloMessage, PingMessage, SetNicknameMessage, JoinLobbyMessage, LeaveLobbyMessage,
                 CreateRoomMessage, JoinRoomMessage, JoinRandomRoomMessage, LeaveRoomMessage,
                 SetRoomPropertiesMessage, SetPlayerPropertiesMessage, SetRoomFlagsMessage, RaiseEventMessage,
                 InstantiateMessage, RemoteCallMessage, StreamRecordMessage, KickMessage, WelcomeMessage,
                 PongMessage, RoomListMessage, OperationFailedMessage, JoinedRoomMessage,
                 PlayerEnteredMessage, JoinFinishedMessage, LeftRoomMessage, PlayerLeftMessage,
                 MasterChangedMessage, RoomPropertiesChangedMessage, PlayerPropertiesChangedMessage,
                 RoomFlagsChangedMessage, EventRaisedMessage, ViewCreatedMessage, ViewDestroyedMessage,
                 RemoteCallReceivedMessage, StreamReceivedMessage, NicknameChangedMessage,
                 PresentTicketMessage, RedirectMessage>;

// Any known message, whichever its type; none for an unknown type or a bad body.
std::optional<AnyMessage> DecodeAnyMessage(std::span<const std::uint8_t> packet);
