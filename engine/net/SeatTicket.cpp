/*
 * Turns a SeatTicket into "payload.signature" text and back. Signing serializes the ticket,
 * hex-encodes the bytes and appends an HMAC-SHA256 of that hex text. Reading goes the other way,
 * but checks the signature before it decodes any of the payload, so both ends must hold the same
 * secret.
 */
#include "engine/net/SeatTicket.h"

#include "engine/net/WireStreams.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>

namespace {

// One field list serves both directions: a writer reads the ticket and a reader fills it. The
// order of the calls is therefore the payload format, and changing it changes both sides at once.
template <class S> bool SerializeTicket(S& s, SeatTicket& ticket) {
    std::uint8_t operation = static_cast<std::uint8_t>(ticket.Operation);
    if (!Wire::SerializeU8(s, operation)) return false;
    if constexpr (S::IsReading) ticket.Operation = static_cast<MessageType>(operation);
    // An operation other than these three stops here, before any string is read or written.
    return (ticket.Operation == MessageType::JoinRoom || ticket.Operation == MessageType::JoinRandomRoom ||
            ticket.Operation == MessageType::CreateRoom) &&
           Wire::SerializeName(s, ticket.Room) && Wire::SerializeName(s, ticket.Seat) &&
           Wire::SerializeName(s, ticket.Host) && Wire::SerializeDouble(s, ticket.ExpiresAtMs);
}

std::string Hex(const std::uint8_t* bytes, std::size_t size) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text.push_back(Digits[bytes[i] >> 4]);
        text.push_back(Digits[bytes[i] & 15]);
    }
    return text;
}

// Accepts only what Hex produces, lowercase and of even length: "0a" gives the byte 10, while "0A"
// and "abc" give none.
std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

std::string Signature(std::string_view payloadHex, std::string_view secret) {
    std::uint8_t mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(payloadHex.data()), payloadHex.size(), mac, &length);
    return Hex(mac, length);
}

} // namespace

double UnixMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string SignTicket(const SeatTicket& ticket, std::string_view secret) {
    std::vector<std::uint8_t> bytes;
    WireWriter writer(bytes);
    // The shared template takes a mutable reference; with a writer its assignment to Operation is
    // compiled out.
    SerializeTicket(writer, const_cast<SeatTicket&>(ticket));
    const std::string payload = Hex(bytes.data(), bytes.size());
    return payload + "." + Signature(payload, secret);
}

std::optional<SeatTicket> ReadTicket(std::string_view text, std::string_view secret) {
    const auto dot = text.find('.');
    // With an empty secret no ticket is accepted, since anyone could compute that signature.
    if (dot == std::string_view::npos || secret.empty()) return std::nullopt;
    const std::string_view payload = text.substr(0, dot);
    const std::string expected = Signature(payload, secret);
    const std::string_view given = text.substr(dot + 1);
    // Constant time, so the signature cannot be guessed byte by byte from answer times.
    if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), given.size()) != 0)
        return std::nullopt;
    auto bytes = FromHex(payload);
    if (!bytes) return std::nullopt;
    SeatTicket ticket;
    WireReader reader(*bytes);
    // Bytes left over after the last field also refuse the ticket.
    if (!SerializeTicket(reader, ticket) || !reader.AtEnd()) return std::nullopt;
    return ticket;
}
