/*
 * Settles which server the game talks to: a running embedded server wins at once, otherwise a
 * loopback probe and a start attempt alternate for up to two rounds.
 */
#include "engine/net/LocalService.h"

#include "engine/net/ServerProbe.h"

std::optional<ServerAddress> FindOrHostLocalService(EmbeddedServer& embedded,
                                                    const LocalServiceOptions& options, std::string& error) {
    if (embedded.Running()) return embedded.LocalAddress();
    const ServerAddress local{"127.0.0.1", options.Port};
    // Twice: another game may be starting its own server at this very moment.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (ProbeServer(local, options.ProbeSeconds, options.App)) return local;
        if (embedded.Start(options.Port, options.HostForLocalNetwork, error, options.App))
            return embedded.LocalAddress();
    }
    // The right-hand side is built first, so the text of the last failed Start ends up inside the
    // brackets.
    error = "port " + std::to_string(options.Port) + " is in use by something that is not a room server (" +
            error + ")";
    return std::nullopt;
}
