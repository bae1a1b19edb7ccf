// How connections end, and the cause each client is given.
#include "ServerProcess.h"
#include "TestPeer.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <thread>

TEST(ConnectionTest, SilentClientIsDroppedAndToldClientTimeoutWhenItSpeaksAgain) {
    ServerProcess server({"--client-timeout", "0.5"});
    ASSERT_TRUE(server.Running());
    RoomClientSettings talkative; // pings keep a client heard: here more often than the short timeout
    talkative.PingInterval = 0.1;
    TestPeer a("A", talkative), b("B", talkative);
    ASSERT_TRUE(MeetInRoom(server.Address(), "silence", a, {&b}));
    // The master's game freezes: nothing is serviced for a while, while B goes on and takes over.
    PumpFor({&b}, 1.5);
    ASSERT_EQ(b.Left.size(), 1u);
    EXPECT_EQ(b.Left.front().ActorNumber, 1);
    ASSERT_EQ(b.MasterSwitches.size(), 1u);
    EXPECT_TRUE(b.Client.IsMasterClient());
    EXPECT_FALSE(a.Disconnected);
    ASSERT_TRUE(PumpUntil({&a}, [&] { return a.Disconnected.has_value(); }));
    EXPECT_EQ(a.Disconnected, DisconnectCause::ClientTimeout);
    EXPECT_FALSE(b.Disconnected); // the one who kept talking stays
}

TEST(ConnectionTest, ServerThatVanishesGivesServerTimeout) {
    ServerProcess server;
    ASSERT_TRUE(server.Running());
    RoomClientSettings settings;
    settings.ServerTimeout = 1;
    TestPeer a("A", settings);
    ASSERT_TRUE(ConnectPeer(a, server.Address()));
    server.Kill();
    ASSERT_TRUE(PumpUntil(
        {&a}, [&] { return a.Disconnected.has_value(); }, 5));
    EXPECT_EQ(a.Disconnected, DisconnectCause::ServerTimeout);
    EXPECT_FALSE(a.Client.IsConnected());
}

TEST(ConnectionTest, NoServerAtAllGivesServerTimeout) {
    ServerProcess server;
    ASSERT_TRUE(server.Running());
    const ServerAddress address = server.Address();
    server.Kill(); // the port is free now: nobody answers there
    RoomClientSettings settings;
    settings.ConnectTimeout = 0.5;
    TestPeer a("A", settings);
    ASSERT_TRUE(a.Client.Connect(address));
    ASSERT_TRUE(PumpUntil(
        {&a}, [&] { return a.Disconnected.has_value(); }, 5));
    EXPECT_EQ(a.Disconnected, DisconnectCause::ServerTimeout);
}

TEST(ConnectionTest, ClientsBeyondTheLimitAreToldMaxCcuReached) {
    ServerProcess server({"--max-clients", "2"});
    ASSERT_TRUE(server.Running());
    TestPeer a("A"), b("B"), c("C");
    ASSERT_TRUE(ConnectPeer(a, server.Address()));
    ASSERT_TRUE(ConnectPeer(b, server.Address()));
    ASSERT_TRUE(c.Client.Connect(server.Address()));
    ASSERT_TRUE(PumpUntil({&a, &b, &c}, [&] { return c.Disconnected.has_value(); }));
    EXPECT_EQ(c.Disconnected, DisconnectCause::MaxCcuReached);
    EXPECT_FALSE(c.ConnectedToMaster);
    // A seat frees up when someone leaves.
    a.Client.Disconnect();
    TestPeer d("D");
    PumpFor({&a, &b}, 0.3);
    EXPECT_TRUE(ConnectPeer(d, server.Address()));
}

TEST(ConnectionTest, OtherVersionsAndApplicationsAreToldProtocolMismatch) {
    ServerProcess server;
    ASSERT_TRUE(server.Running());
    struct Case {
        const char* what;
        AppSettings app;
    };
    const Case cases[] = {{"other version", {"skarnival", "2"}}, {"other application", {"someother", "1"}}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        RoomClientSettings settings;
        settings.App = test.app;
        TestPeer peer("P", settings);
        ASSERT_TRUE(peer.Client.Connect(server.Address()));
        ASSERT_TRUE(PumpUntil({&peer}, [&] { return peer.Disconnected.has_value(); }));
        EXPECT_EQ(peer.Disconnected, DisconnectCause::ProtocolMismatch);
        EXPECT_FALSE(peer.ConnectedToMaster);
    }

    // A transport connection announcing another wire version is refused before any message.
    EnsureEnetInitialized();
    ENetHost* host = enet_host_create(nullptr, 1, 2, 0, 0);
    ASSERT_NE(host, nullptr);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = server.Address().Port;
    ASSERT_NE(enet_host_connect(host, &address, 2, Wire::ProtocolVersion + 1), nullptr);
    std::uint32_t cause = 0;
    ENetEvent event;
    for (int i = 0; i < 300 && cause == 0; ++i)
        if (enet_host_service(host, &event, 10) > 0 && event.type == ENET_EVENT_TYPE_DISCONNECT)
            cause = event.data;
    enet_host_destroy(host);
    EXPECT_EQ(DisconnectCauseFromWire(cause), DisconnectCause::ProtocolMismatch);
}

TEST(ConnectionTest, StoppingTheServerTellsItsClientsAndExitsCleanly) {
    ServerProcess server;
    ASSERT_TRUE(server.Running());
    TestPeer a("A");
    ASSERT_TRUE(ConnectPeer(a, server.Address()));
    // Terminate waits for the process, so service the client from another thread meanwhile.
    std::atomic<bool> done{false};
    std::thread pump([&] {
        while (!done) {
            a.Client.Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const int code = server.Terminate();
    PumpUntil(
        {}, [&] { return false; }, 0.3);
    done = true;
    pump.join();
    PumpUntil(
        {&a}, [&] { return a.Disconnected.has_value(); }, 2);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(a.Disconnected, DisconnectCause::DisconnectByServerLogic);
}
