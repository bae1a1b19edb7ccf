#pragma once
// Asks a server whether it is there: connects, says hello, times one ping with our own clock, and
// leaves. Used to find a server on this machine and to pick the region with the lowest ping.
#include "engine/net/Enet.h"
#include "engine/net/RoomClient.h"

#include <optional>
#include <string>

struct ProbeResult {
    double RoundTripMs = 0;
    std::string Region; // what the server says it serves
};

std::optional<ProbeResult> ProbeServer(const ServerAddress& address, double timeoutSeconds,
                                       const AppSettings& app = {});
