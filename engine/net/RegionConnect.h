#pragma once
// Connecting the way the lobby asks for it: to the region of a token, where the empty token means the
// automatic region (the configured region with the lowest ping), and with no deployment at all to the
// server on this machine (found or hosted). One call for the game's "connect with the project's
// settings and this region".
#include "engine/net/LocalService.h"
#include "engine/net/ServerDeployment.h"

#include <string>

struct RegionConnectOptions {
    double PingSeconds = 1;    // how long the automatic region waits for each region's answer
    LocalServiceOptions Local; // the server on this machine, when no region is configured
};

// Starts `client` connecting (its callbacks tell the rest). An unknown token counts as automatic.
// False, with `error` set, when there is nothing to connect to (no region answers, or the local port
// is held by something else).
bool ConnectToRegion(RoomClient& client, const ServerDeployment& deployment, const std::string& token,
                     EmbeddedServer& embedded, const RegionConnectOptions& options, std::string& error);
