#pragma once
// The pass a client carries from the process that matched it to the process that hosts its room: which
// room, which reserved seat, for which host and until when, signed with the region's shared secret so a
// host admits no ticket it or its peers did not issue.
#include "engine/net/Messages.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SeatTicket {
    MessageType Operation =
        MessageType::JoinRoom; // the request: JoinRoom or JoinRandomRoom (a seat), CreateRoom
    std::string Room;
    std::string Seat;       // the reservation in the directory; empty for a create
    std::string Host;       // the public address of the process that must admit it
    double ExpiresAtMs = 0; // Unix time, ms
};

// "payload.signature", both hex.
std::string SignTicket(const SeatTicket& ticket, std::string_view secret);
// The ticket when the signature holds; none for anything forged, cut or malformed. Expiry and host are
// for the caller to check.
std::optional<SeatTicket> ReadTicket(std::string_view text, std::string_view secret);
double UnixMilliseconds();
