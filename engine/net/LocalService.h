#pragma once
// The server the game uses when none is configured: the one on this machine's default port if it
// answers (another game hosts it), else one the game hosts itself, embedded, on that port. So a second
// game on the same machine joins the first one's.
#include "engine/net/EmbeddedServer.h"
#include "engine/net/RoomClient.h"

#include <optional>
#include <string>

struct LocalServiceOptions {
    std::uint16_t Port = DefaultServerPort;
    bool HostForLocalNetwork = false; // the player's choice; loopback only otherwise
    double ProbeSeconds = 0.5;        // how long to wait for an answer from a server already there
    AppSettings App;
};

// Where to connect; starts `embedded` when nobody answers. None (with `error`) when the port is held by
// something that is not a room server.
std::optional<ServerAddress> FindOrHostLocalService(EmbeddedServer& embedded,
                                                    const LocalServiceOptions& options, std::string& error);
