/*
 * Picks one of three targets and starts the client towards it: the local service when no
 * deployment is configured, the token's own address when it has one, otherwise the region that
 * answers the ping fastest.
 */
#include "engine/net/RegionConnect.h"

bool ConnectToRegion(RoomClient& client, const ServerDeployment& deployment, const std::string& token,
                     EmbeddedServer& embedded, const RegionConnectOptions& options, std::string& error) {
    if (deployment.Empty()) {
        const auto local = FindOrHostLocalService(embedded, options.Local, error);
        return local && client.Connect(*local, token);
    }
    if (const auto chosen = deployment.AddressOf(token)) return client.Connect(*chosen, token);
    const auto fastest = PickFastestRegion(deployment, options.PingSeconds, options.Local.App);
    if (!fastest) {
        error = "no region answers";
        return false;
    }
    return client.Connect(fastest->Address, fastest->Token);
}
