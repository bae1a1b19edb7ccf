// Random and mutated packets against a live skarnival-server (ideally an AddressSanitizer build), from
// several connections, while one honest pair of clients keeps playing. Reports how many packets went
// out and whether the honest pair was served to the end.
//   net_packet_storm --server HOST:PORT [--packets N] [--seed S]
#include "engine/net/MessageCodec.h"
#include "engine/net/RoomClient.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

namespace {

struct Noise {
    ENetHost* Host = nullptr;
    ENetPeer* Peer = nullptr;
    bool Up = false;
};

std::vector<std::uint8_t> Encoded(const auto& message) {
    std::vector<std::uint8_t> bytes;
    EncodeMessage(message, bytes);
    return bytes;
}

class Honest : public IRoomCallbacks {
public:
    void OnRoomPropertiesUpdate(const Properties&) override { ++Changes; }
    void OnDisconnected(DisconnectCause) override { Lost = true; }
    int Changes = 0;
    bool Lost = false;
};

} // namespace

int main(int argc, char** argv) {
    std::string server = "127.0.0.1:5055";
    long packets = 1000000;
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--server")
            server = argv[i + 1];
        else if (flag == "--packets")
            packets = std::stol(argv[i + 1]);
        else if (flag == "--seed")
            seed = static_cast<unsigned>(std::stoul(argv[i + 1]));
    }
    const auto address = ParseServerAddress(server);
    if (!address) return 2;
    EnsureEnetInitialized();

    Honest watcher;
    RoomClient host, guest;
    host.AddCallbackTarget(&watcher);
    host.Connect(*address);
    guest.Connect(*address);
    auto pumpHonest = [&] {
        host.Service();
        guest.Service();
    };
    for (int i = 0; i < 3000 && !(host.IsConnectedAndReady() && guest.IsConnectedAndReady());
         ++i, std::this_thread::sleep_for(std::chrono::milliseconds(1)))
        pumpHonest();
    host.CreateRoom("storm", {});
    for (int i = 0; i < 3000 && !host.InRoom();
         ++i, std::this_thread::sleep_for(std::chrono::milliseconds(1)))
        pumpHonest();
    guest.JoinRoom("storm");
    for (int i = 0; i < 3000 && !guest.InRoom();
         ++i, std::this_thread::sleep_for(std::chrono::milliseconds(1)))
        pumpHonest();
    if (!guest.InRoom()) {
        std::printf("the honest pair could not meet\n");
        return 1;
    }

    const Properties properties = {{"cn", std::string("Kart")}, {"cci", 2}, {"ir", true}};
    const std::vector<std::vector<std::uint8_t>> seeds = {
        Encoded(HelloMessage{"skarnival", "1", "Noise"}),
        Encoded(JoinRoomMessage{"storm"}),
        Encoded(CreateRoomMessage{"n", 4, true, true, properties, {"cn"}}),
        Encoded(JoinRandomRoomMessage{properties, 0}),
        Encoded(SetPlayerPropertiesMessage{3, properties}),
        Encoded(SetRoomPropertiesMessage{properties}),
        Encoded(RaiseEventMessage{1, ReceiverGroup::All, {1.0f}}),
        Encoded(InstantiateMessage{"Car", {1.0f}}),
        Encoded(StreamRecordMessage{1, 1.0, {1.0f, true}}),
        Encoded(RemoteCallMessage{1, "m", {1}}),
        Encoded(KickMessage{1}),
        Encoded(SetRoomFlagsMessage{true, false, true, false}),
        Encoded(LeaveRoomMessage{}),
    };
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    constexpr int Connections = 8;
    std::vector<Noise> noise(Connections);
    ENetAddress target{};
    enet_address_set_host(&target, address->Host.c_str());
    target.port = address->Port;
    long sent = 0, reconnects = 0;
    const auto started = std::chrono::steady_clock::now();
    while (sent < packets) {
        for (Noise& n : noise) {
            if (!n.Host) {
                n.Host = enet_host_create(nullptr, 1, 2, 0, 0);
                n.Peer = enet_host_connect(n.Host, &target, 2, Wire::ProtocolVersion);
                n.Up = false;
                ++reconnects;
            }
            ENetEvent event;
            while (n.Host && enet_host_service(n.Host, &event, 0) > 0) {
                if (event.type == ENET_EVENT_TYPE_CONNECT) {
                    n.Up = true;
                    const auto hello = seeds[0];
                    enet_peer_send(n.Peer, 0,
                                   enet_packet_create(hello.data(), hello.size(), ENET_PACKET_FLAG_RELIABLE));
                }
                if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
                if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                    enet_host_destroy(n.Host);
                    n.Host = nullptr;
                }
            }
            if (!n.Host || !n.Up) continue;
            for (int k = 0; k < 20 && sent < packets; ++k, ++sent) {
                std::vector<std::uint8_t> packet =
                    seeds[static_cast<std::size_t>(byte(random)) % seeds.size()];
                if (byte(random) < 64) {
                    packet.resize(static_cast<std::size_t>(byte(random)) % 96);
                    for (auto& b : packet)
                        b = static_cast<std::uint8_t>(byte(random));
                } else {
                    for (int flips = 1 + byte(random) % 4; flips > 0; --flips)
                        packet[static_cast<std::size_t>(byte(random)) % packet.size()] ^=
                            static_cast<std::uint8_t>(1 + byte(random) % 255);
                    if (byte(random) < 32)
                        packet.resize(packet.size() + static_cast<std::size_t>(byte(random) % 8),
                                      static_cast<std::uint8_t>(byte(random)));
                }
                const std::uint8_t channel = static_cast<std::uint8_t>(byte(random) % 2);
                enet_peer_send(n.Peer, channel,
                               enet_packet_create(packet.data(), packet.size(),
                                                  channel == 0 ? ENET_PACKET_FLAG_RELIABLE : 0));
            }
            enet_host_flush(n.Host);
        }
        pumpHonest();
        if (sent % 20000 == 0) host.SetRoomProperties({{"tick", static_cast<std::int32_t>(sent / 20000)}});
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (int i = 0; i < 500; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(2)))
        pumpHonest();
    host.SetRoomProperties({{"done", true}});
    const int before = watcher.Changes;
    for (int i = 0; i < 2000 && watcher.Changes == before;
         ++i, std::this_thread::sleep_for(std::chrono::milliseconds(1)))
        pumpHonest();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (Noise& n : noise)
        if (n.Host) enet_host_destroy(n.Host);
    const bool served = !watcher.Lost && watcher.Changes > before && guest.InRoom();
    std::printf(
        "sent %ld random and mutated packets over %d connections (%ld connects) in %.1f s; honest pair %s\n",
        sent, Connections, reconnects, elapsed, served ? "served to the end" : "NOT served");
    return served ? 0 : 1;
}
