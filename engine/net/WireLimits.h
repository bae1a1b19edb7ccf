#pragma once
// Hard bounds of the wire format: what a decoder accepts before the server's own (smaller, configurable)
// limits apply. Nothing a peer sends can make a decoder allocate past these.
#include <cstddef>
#include <cstdint>

namespace Wire {

// Sent as the connect data of the transport; a server speaking another version refuses the client.
inline constexpr std::uint32_t ProtocolVersion = 1;

inline constexpr std::size_t MaxPacketBytes = 8192; // one message per packet, both directions
inline constexpr std::size_t MaxStringBytes = 1024; // any string field
inline constexpr std::size_t MaxProperties = 64;    // entries of one property set
inline constexpr std::size_t MaxListedKeys = 64;    // lobby-visible keys of a room
inline constexpr std::size_t MaxItems = 32;         // items of an event, a view stream or view data
inline constexpr std::size_t MaxCallArguments = 16; // float arguments of a remote call
inline constexpr std::size_t MaxRoomsPerList = 256; // rooms of one room list message

inline constexpr std::uint8_t ReliableChannel = 0; // operations, events, calls: ordered per sender
inline constexpr std::uint8_t StreamChannel = 1;   // view streams: unreliable, sequenced
inline constexpr std::size_t ChannelCount = 2;

} // namespace Wire
