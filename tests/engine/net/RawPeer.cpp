/*
 * Drives one ENet connection to the server from the test's own thread. Network events are taken in
 * only while Pump runs: it sets Connected and DisconnectData and fills Received, which Welcome and
 * WaitFor poll between short pumps. Once DisconnectData is set, sending does nothing and the
 * destructor skips its goodbye.
 */
#include "RawPeer.h"

#include <enet/enet.h>

RawPeer::RawPeer(const ServerAddress& address) {
    EnsureEnetInitialized();
    m_Host = enet_host_create(nullptr, 1, Wire::ChannelCount, 0, 0);
    ENetAddress target{};
    enet_address_set_host_ip(&target, address.Host.c_str());
    target.port = address.Port;
    if (m_Host) m_Peer = enet_host_connect(m_Host, &target, Wire::ChannelCount, Wire::ProtocolVersion);
}

RawPeer::~RawPeer() {
    // Must come before the host is destroyed, because the peer lives in the host's memory.
    if (m_Peer && !DisconnectData) enet_peer_disconnect_now(m_Peer, 0);
    if (m_Host) enet_host_destroy(m_Host);
}

bool RawPeer::Welcome(const std::string& nickname) {
    for (int i = 0; i < 500 && !Connected && !DisconnectData; ++i)
        Pump(0.01);
    if (!Connected) return false;
    Send(HelloMessage{"skarnival", "1", nickname});
    return WaitFor<WelcomeMessage>();
}

void RawPeer::SendBytes(std::span<const std::uint8_t> bytes, std::uint8_t channel) {
    if (!m_Peer || DisconnectData) return;
    const enet_uint32 flags = channel == Wire::ReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    // ENet takes over the packet only when the send succeeds; a refused one is still ours to free.
    if (enet_peer_send(m_Peer, channel, packet) != 0) enet_packet_destroy(packet);
}

void RawPeer::Pump(double seconds) {
    if (!m_Host) return;
    const auto waitMs = static_cast<enet_uint32>(seconds * 1000);
    ENetEvent event;
    // Only this first call waits, and it returns early when an event comes; the loop then drains
    // the rest without waiting.
    int result = enet_host_service(m_Host, &event, waitMs);
    while (result > 0) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) Connected = true;
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) DisconnectData = event.data;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            if (auto message = DecodeAnyMessage({event.packet->data, event.packet->dataLength}))
                Received.push_back(std::move(*message));
            enet_packet_destroy(event.packet);
        }
        result = enet_host_check_events(m_Host, &event);
    }
    enet_host_flush(m_Host);
}
