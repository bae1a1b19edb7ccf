/*
 * Finds the message struct for a packet at run time by comparing the type byte with each
 * AnyMessage alternative in turn; DecodeMessage then does the checked decoding.
 */
#include "engine/net/MessageCodec.h"

std::optional<MessageType> PeekMessageType(std::span<const std::uint8_t> packet) {
    if (packet.empty()) return std::nullopt;
    return static_cast<MessageType>(packet[0]);
}

namespace {

template <std::size_t Index = 0>
std::optional<AnyMessage> DecodeAlternative(std::span<const std::uint8_t> packet) {
    if constexpr (Index == std::variant_size_v<AnyMessage>) {
        return std::nullopt;
    } else {
        using M = std::variant_alternative_t<Index, AnyMessage>;
        // Reads the first byte unchecked, so DecodeAnyMessage must turn away empty packets first.
        // The whole packet is passed on because DecodeMessage skips the type byte itself.
        if (packet[0] != static_cast<std::uint8_t>(M::Type)) return DecodeAlternative<Index + 1>(packet);
        M message;
        if (!DecodeMessage(packet, message)) return std::nullopt;
        return AnyMessage(std::move(message));
    }
}

} // namespace

std::optional<AnyMessage> DecodeAnyMessage(std::span<const std::uint8_t> packet) {
    if (packet.empty()) return std::nullopt;
    return DecodeAlternative(packet);
}
