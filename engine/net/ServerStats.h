#pragma once
// Running totals of one server, for its status line and for tests.
#include <cstdint>

struct ServerStats {
    std::uint64_t PacketsIn = 0;
    std::uint64_t BytesIn = 0;
    std::uint64_t PacketsOut = 0;
    std::uint64_t BytesOut = 0;
    std::uint64_t Malformed = 0;         // packets that failed to decode, or unknown types
    std::uint64_t OverLimit = 0;         // over a rate, count or size limit
    std::uint64_t Refused = 0;           // valid requests the sender may not make
    std::uint64_t BadClientsDropped = 0; // disconnected for sending too many bad messages
};
