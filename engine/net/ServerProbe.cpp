/*
 * Measures one round trip to a server over a temporary ENet host. The exchange is strictly
 * ordered: connect, hello, welcome, ping, pong. The result is set only by the matching pong, so a
 * timeout, a disconnect or a failed setup returns none.
 */
#include "engine/net/ServerProbe.h"

#include <enet/enet.h>

#include <chrono>

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

template <class M> bool SendMessage(ENetPeer* peer, const M& message) {
    std::vector<std::uint8_t> bytes;
    if (!EncodeMessage(message, bytes)) return false;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    // ENet owns the packet once the send succeeds; after a failed send it is still ours to
    // destroy.
    if (enet_peer_send(peer, Wire::ReliableChannel, packet) == 0) return true;
    enet_packet_destroy(packet);
    return false;
}

} // namespace

std::optional<ProbeResult> ProbeServer(const ServerAddress& address, double timeoutSeconds,
                                       const AppSettings& app) {
    EnsureEnetInitialized();
    ENetAddress target{};
    if (enet_address_set_host(&target, address.Host.c_str()) != 0) return std::nullopt;
    target.port = address.Port;
    ENetHost* host = enet_host_create(nullptr, 1, Wire::ChannelCount, 0, 0);
    if (!host) return std::nullopt;
    host->maximumPacketSize = Wire::MaxPacketBytes;
    ENetPeer* peer = enet_host_connect(host, &target, Wire::ChannelCount, Wire::ProtocolVersion);
    const auto start = std::chrono::steady_clock::now();
    std::optional<ProbeResult> result;
    std::optional<std::string> region;
    double pingSentAt = 0;
    // Without a peer the loop is skipped, and the host is still destroyed below.
    bool done = !peer;
    while (!done && Seconds(start) < timeoutSeconds) {
        ENetEvent event;
        // Waits at most 5 ms for an event, so the timeout is checked often even when the server is
        // silent.
        if (enet_host_service(host, &event, 5) <= 0) continue;
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            SendMessage(peer, HelloMessage{app.AppId, app.AppVersion, ""});
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            done = true;
            // ENet has already reset this peer, so it must not be disconnected again after the
            // loop.
            peer = nullptr;
            break;
        case ENET_EVENT_TYPE_RECEIVE: {
            const std::span<const std::uint8_t> packet(event.packet->data, event.packet->dataLength);
            WelcomeMessage welcome;
            PongMessage pong;
            // The region doubles as the state: until it is set only a welcome counts, afterwards
            // only a pong that echoes our send time.
            if (!region && DecodeMessage(packet, welcome)) {
                region = welcome.Region;
                pingSentAt = Seconds(start);
                SendMessage(peer, PingMessage{pingSentAt});
            } else if (region && DecodeMessage(packet, pong) && pong.ClientTime == pingSentAt) {
                // Seconds to milliseconds: a ping sent at 0.25 and answered at 0.31 gives 60.
                result = ProbeResult{(Seconds(start) - pingSentAt) * 1000, *region};
                done = true;
            }
            // The span points into this packet, so it is freed only after decoding.
            enet_packet_destroy(event.packet);
            break;
        }
        default:
            break;
        }
    }
    if (peer) {
        // Sends the notice at once and raises no event, so the host can be destroyed right after.
        enet_peer_disconnect_now(peer, static_cast<enet_uint32>(DisconnectCause::DisconnectByClientLogic));
    }
    enet_host_destroy(host);
    return result;
}
