// The server decides: every forbidden request from a second client is refused, every over-limit or
// malformed message is dropped, and the server keeps serving everyone else.
#include "RawPeer.h"
#include "ServerProcess.h"
#include "TestPeer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// A and B in a room ("ruled"), A the master with a networked object; C elsewhere.
class AuthorityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Server.Running());
        RoomClient::RoomOptions options;
        options.CustomRoomProperties = {{"tn", std::string("Downtown")}};
        options.CustomRoomPropertiesForLobby = {"tn"};
        ASSERT_TRUE(MeetInRoom(Server.Address(), "ruled", A, {&B}, options));
        ASSERT_TRUE(A.Client.Instantiate("SportCar"));
        ASSERT_TRUE(PumpUntil({&A, &B}, [&] { return !B.Instantiated.empty(); }));
        CarView = B.Instantiated.front().ViewId;
    }

    // Someone who can still use the server normally.
    void ExpectServerStillServes() {
        TestPeer fresh("Fresh");
        ASSERT_TRUE(ConnectPeer(fresh, Server.Address()));
        ASSERT_TRUE(fresh.Client.CreateRoom("afterwards", {}));
        EXPECT_TRUE(PumpUntil({&fresh, &A, &B}, [&] { return fresh.Joined; }));
        ASSERT_TRUE(A.Client.SetRoomProperties({{"check", 1}}));
        EXPECT_TRUE(PumpUntil({&A, &B}, [&] { return !B.RoomChanges.empty(); }));
    }

    ServerProcess Server{{"--bad-message-limit", "1000"}};
    TestPeer A{"A"}, B{"B"};
    int CarView = 0;
};

std::vector<std::uint8_t> Encoded(const auto& message) {
    std::vector<std::uint8_t> bytes;
    EncodeMessage(message, bytes);
    return bytes;
}

} // namespace

TEST_F(AuthorityTest, ForbiddenRequestsFromAnotherPlayerAreRefused) {
    struct Case {
        const char* what;
        std::function<bool()> attempt; // by B
        MessageType operation;
        std::function<bool()> unchanged; // as A and B see the room afterwards
    };
    const Case cases[] = {
        {"room properties by a non-master",
         [&] {
             return B.Client.SetRoomProperties({{"tn", std::string("X")}});
         },
         MessageType::SetRoomProperties,
         [&] {
             return A.Client.CurrentRoom()->CustomProperties.at("tn") ==
                    PropertyValue(std::string("Downtown"));
         }},
        {"another player's properties",
         [&] {
             return B.Client.SetPlayerProperties(1, {{"ir", true}});
         },
         MessageType::SetPlayerProperties,
         [&] { return A.Client.CurrentRoom()->Player(1)->CustomProperties.empty(); }},
        {"closing the room", [&] { return B.Client.SetRoomOpen(false); }, MessageType::SetRoomFlags,
         [&] { return A.Client.CurrentRoom()->IsOpen; }},
        {"hiding the room", [&] { return B.Client.SetRoomVisible(false); }, MessageType::SetRoomFlags,
         [&] { return A.Client.CurrentRoom()->IsVisible; }},
        {"kicking the master", [&] { return B.Client.Kick(1); }, MessageType::Kick,
         [&] { return A.Client.IsConnectedAndReady(); }},
        {"a call on another player's object",
         [&] { return B.Client.RemoteCall(CarView, "RPCOnFinishRace", {1}); }, MessageType::RemoteCall,
         [&] { return true; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        B.Failures.clear();
        const std::size_t changesBefore = A.RoomChanges.size() + A.PlayerChanges.size();
        ASSERT_TRUE(test.attempt());
        ASSERT_TRUE(PumpUntil({&A, &B}, [&] { return !B.Failures.empty(); }));
        EXPECT_TRUE(B.HasFailure(test.operation, ErrorCode::NotAllowed));
        PumpFor({&A, &B}, 0.05);
        EXPECT_TRUE(test.unchanged());
        EXPECT_EQ(A.RoomChanges.size() + A.PlayerChanges.size(), changesBefore);
    }
    ExpectServerStillServes();
}

TEST_F(AuthorityTest, StreamRecordsForSomeoneElsesViewAreDropped) {
    class Reader : public INetworkViewObserver {
    public:
        void OnSerializeWrite(ViewStream&) override {}
        void OnSerializeRead(ViewStream&, double) override { ++Records; }
        void OnRemoteCall(std::string_view, std::span<const float>, int) override { ++Calls; }
        int Records = 0, Calls = 0;
    } reader;
    A.Client.AttachView(CarView, &reader);
    // A forger joins the room by hand and writes into A's car.
    RawPeer forger(Server.Address());
    ASSERT_TRUE(forger.Welcome());
    forger.Send(JoinRoomMessage{"ruled"});
    ASSERT_TRUE(forger.WaitFor<JoinFinishedMessage>());
    for (int i = 0; i < 20; ++i) {
        forger.Send(StreamRecordMessage{CarView, 0, {1.0f, 2.0f}}, Wire::StreamChannel);
        forger.Send(RemoteCallMessage{CarView, "RPCOnFinishRace", {1}});
    }
    PumpUntil({&A, &B}, [&] {
        forger.Pump(0.001);
        return forger.Count<OperationFailedMessage>() >= 20;
    });
    PumpFor({&A, &B}, 0.2);
    EXPECT_EQ(reader.Records, 0);
    EXPECT_EQ(reader.Calls, 0);
    EXPECT_EQ(forger.Last<OperationFailedMessage>()->Code, static_cast<int>(ErrorCode::NotAllowed));
    A.Client.DetachView(CarView);
}

TEST_F(AuthorityTest, OverLimitRequestsAreRefusedWithTheirCode) {
    Properties tooMany;
    for (int i = 0; i < 17; ++i)
        tooMany.emplace("k" + std::to_string(i), i);
    struct Case {
        const char* what;
        std::function<bool()> attempt;
        MessageType operation;
        ErrorCode code;
    };
    const Case cases[] = {
        {"17 player properties", [&] { return B.Client.SetPlayerProperties(2, tooMany); },
         MessageType::SetPlayerProperties, ErrorCode::LimitExceeded},
        {"a 65-byte value",
         [&] {
             return B.Client.SetPlayerProperties(2, {{"cn", std::string(65, 'x')}});
         },
         MessageType::SetPlayerProperties, ErrorCode::LimitExceeded},
        {"a 17-byte key",
         [&] {
             return B.Client.SetPlayerProperties(2, {{std::string(17, 'k'), 1}});
         },
         MessageType::SetPlayerProperties, ErrorCode::LimitExceeded},
        {"17 room properties", [&] { return A.Client.SetRoomProperties(tooMany); },
         MessageType::SetRoomProperties, ErrorCode::LimitExceeded},
        {"a 33-byte nickname",
         [&] {
             B.Client.SetNickName(std::string(33, 'n'));
             return true;
         },
         MessageType::SetNickname, ErrorCode::InvalidName},
        {"nine networked objects",
         [&] {
             for (int i = 0; i < 9; ++i)
                 B.Client.Instantiate("Car");
             return true;
         },
         MessageType::Instantiate, ErrorCode::LimitExceeded},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        A.Failures.clear();
        B.Failures.clear();
        ASSERT_TRUE(test.attempt());
        ASSERT_TRUE(PumpUntil({&A, &B}, [&] { return !A.Failures.empty() || !B.Failures.empty(); }));
        EXPECT_TRUE(A.HasFailure(test.operation, test.code) || B.HasFailure(test.operation, test.code));
    }
    EXPECT_EQ(B.Client.CurrentRoom()->Player(2)->CustomProperties.size(), 0u);

    // A name over the limit in the hello: connected, unnamed, and told why.
    TestPeer longName(std::string(33, 'n'));
    ASSERT_TRUE(ConnectPeer(longName, Server.Address()));
    ASSERT_TRUE(PumpUntil({&longName}, [&] { return !longName.Failures.empty(); }));
    EXPECT_TRUE(longName.HasFailure(MessageType::Hello, ErrorCode::InvalidName));
    EXPECT_TRUE(longName.Client.IsConnectedAndReady());

    TestPeer c("C");
    ASSERT_TRUE(ConnectPeer(c, Server.Address()));
    const struct {
        const char* what;
        std::function<bool()> attempt;
        MessageType operation;
        ErrorCode code;
    } rooms[] = {
        {"a 65-byte room name", [&] { return c.Client.CreateRoom(std::string(65, 'r'), {}); },
         MessageType::CreateRoom, ErrorCode::InvalidName},
        {"an empty room name", [&] { return c.Client.CreateRoom("", {}); }, MessageType::CreateRoom,
         ErrorCode::InvalidName},
        {"a room of 17",
         [&] {
             return c.Client.CreateRoom("big", {17, true, true, {}, {}});
         },
         MessageType::CreateRoom, ErrorCode::LimitExceeded},
        {"a name that is taken", [&] { return c.Client.CreateRoom("ruled", {}); }, MessageType::CreateRoom,
         ErrorCode::RoomExists},
        {"joining a 1000-byte name", [&] { return c.Client.JoinRoom(std::string(1000, 'j')); },
         MessageType::JoinRoom, ErrorCode::InvalidName},
    };
    for (const auto& test : rooms) {
        SCOPED_TRACE(test.what);
        c.Failures.clear();
        ASSERT_TRUE(test.attempt());
        ASSERT_TRUE(PumpUntil({&c}, [&] { return !c.Failures.empty(); }));
        EXPECT_TRUE(c.HasFailure(test.operation, test.code)) << c.Failures.front().Code;
        EXPECT_TRUE(c.Client.IsConnectedAndReady());
    }
}

TEST_F(AuthorityTest, MalformedPacketsAreDroppedAndTheSenderIsStillAnswered) {
    RawPeer raw(Server.Address());
    ASSERT_TRUE(raw.Welcome());
    // A property with a NaN: made by hand, since the encoder refuses to write one.
    std::vector<std::uint8_t> nan = Encoded(SetPlayerPropertiesMessage{1, {{"f", 1.0f}}});
    const std::uint8_t one[] = {0x00, 0x00, 0x80, 0x3f}, quiet[] = {0x00, 0x00, 0xc0, 0x7f};
    auto at = std::search(nan.begin(), nan.end(), std::begin(one), std::end(one));
    ASSERT_NE(at, nan.end());
    std::copy(std::begin(quiet), std::end(quiet), at);

    std::vector<std::uint8_t> hugeName = {static_cast<std::uint8_t>(MessageType::JoinRoom), 0x00, 0x28};
    hugeName.resize(3 + 10240, 'x'); // a 10 kB room name
    std::vector<std::uint8_t> forgedCount = {static_cast<std::uint8_t>(MessageType::SetRoomProperties), 0xff,
                                             0xff};
    std::vector<std::uint8_t> truncated = Encoded(CreateRoomMessage{"abc", 4, true, true, {{"a", 1}}, {"a"}});
    truncated.pop_back();
    std::vector<std::uint8_t> trailing = Encoded(PingMessage{1});
    trailing.push_back(0);
    const std::vector<std::vector<std::uint8_t>> packets = {
        {},                                               // empty
        {200},                                            // unknown operation code
        Encoded(WelcomeMessage{1, "x"}),                  // a server-to-client type
        Encoded(HelloMessage{"skarnival", "1", "again"}), // a second hello
        nan,
        forgedCount,
        truncated,
        trailing,
        {static_cast<std::uint8_t>(MessageType::SetRoomFlags), 2, 0, 0, 0}, // a bool that is 2
        {static_cast<std::uint8_t>(MessageType::RaiseEvent), 0, 7},         // receiver group 7
    };
    for (const auto& packet : packets)
        raw.SendBytes(packet);
    raw.Send(PingMessage{42});
    ASSERT_TRUE(raw.WaitFor<PongMessage>());
    EXPECT_EQ(raw.Last<PongMessage>()->ClientTime, 42);
    EXPECT_FALSE(raw.DisconnectData);
    EXPECT_EQ(raw.Count<OperationFailedMessage>(), 0u); // dropped, not answered

    // A packet over the largest message is refused by the transport itself: it never reaches the decoder,
    // and only its sender's reliable channel stalls behind it.
    RawPeer huge(Server.Address());
    ASSERT_TRUE(huge.Welcome());
    huge.SendBytes(hugeName);
    huge.Pump(0.2);
    ExpectServerStillServes();
}

TEST(AuthorityFloodTest, AClientThatFloodsIsCutOffAndOthersKeepPlaying) {
    ServerProcess server;
    ASSERT_TRUE(server.Running());
    TestPeer a("A"), b("B");
    ASSERT_TRUE(MeetInRoom(server.Address(), "steady", a, {&b}));

    // Ten thousand room requests from one client, then a property flood.
    RawPeer flood(server.Address());
    ASSERT_TRUE(flood.Welcome());
    for (int i = 0; i < 10000; ++i)
        flood.Send(CreateRoomMessage{"flood-" + std::to_string(i), 4, true, true, {}, {}});
    Properties big;
    for (int i = 0; i < 64; ++i)
        big.emplace("p" + std::to_string(i), std::string(60, 'v'));
    for (int i = 0; i < 200; ++i)
        flood.Send(SetPlayerPropertiesMessage{1, big});
    for (int i = 0; i < 1000 && !flood.DisconnectData; ++i) {
        flood.Pump(0.005);
        a.Client.Service();
        b.Client.Service();
    }
    ASSERT_TRUE(flood.DisconnectData);
    EXPECT_EQ(DisconnectCauseFromWire(*flood.DisconnectData), DisconnectCause::DisconnectByServerLogic);

    TestPeer lobby("Lobby");
    ASSERT_TRUE(ConnectPeer(lobby, server.Address()));
    ASSERT_TRUE(lobby.Client.JoinLobby());
    ASSERT_TRUE(PumpUntil({&a, &b, &lobby}, [&] { return lobby.JoinedLobby; }));
    EXPECT_LE(lobby.Client.RoomList().size(), 2u); // "steady", and at most the flood's one room, now gone
    ASSERT_TRUE(b.Client.RaiseEvent(1, {}, ReceiverGroup::Others));
    EXPECT_TRUE(PumpUntil({&a, &b}, [&] { return !a.Events.empty(); }));
}

TEST(AuthorityFloodTest, RandomAndMutatedPacketsNeverStopTheServer) {
    // Limits high enough that the garbage keeps reaching the decoder instead of getting its sender cut off.
    ServerProcess server(
        {"--bad-message-limit", "100000000", "--ops-per-second", "100000", "--streams-per-second", "100000"});
    ASSERT_TRUE(server.Running());
    TestPeer a("A"), b("B");
    ASSERT_TRUE(MeetInRoom(server.Address(), "calm", a, {&b}));
    RawPeer noise(server.Address());
    ASSERT_TRUE(noise.Welcome());
    noise.Send(JoinRoomMessage{"calm"});
    ASSERT_TRUE(noise.WaitFor<JoinFinishedMessage>());

    const std::vector<std::vector<std::uint8_t>> seeds = {
        Encoded(
            CreateRoomMessage{"r", 4, true, true, {{"rr", true}, {"tn", std::string("Downtown")}}, {"rr"}}),
        Encoded(SetPlayerPropertiesMessage{3, {{"cn", std::string("Kart")}, {"cci", 2}}}),
        Encoded(RaiseEventMessage{0, ReceiverGroup::All, {1.0f, std::string("x")}}),
        Encoded(StreamRecordMessage{1, 0.5, {1.0f, 2.0f, 3.0f, true}}),
        Encoded(InstantiateMessage{"Car", {1.0f}}),
        Encoded(JoinRandomRoomMessage{{{"rr", true}}, 0}),
    };
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 5000; ++i) {
        std::vector<std::uint8_t> packet = seeds[static_cast<std::size_t>(i) % seeds.size()];
        if (i % 3 == 0) {
            packet.resize(static_cast<std::size_t>(byte(random)) % 64);
            for (auto& b8 : packet)
                b8 = static_cast<std::uint8_t>(byte(random));
        } else {
            for (int flips = 1 + byte(random) % 4; flips > 0; --flips)
                packet[static_cast<std::size_t>(byte(random)) % packet.size()] =
                    static_cast<std::uint8_t>(byte(random));
        }
        noise.SendBytes(packet, static_cast<std::uint8_t>(i % 2));
        if (i % 100 == 0) noise.Pump(0.001);
    }
    noise.Send(PingMessage{7});
    EXPECT_TRUE(noise.WaitFor<PongMessage>(10));
    ASSERT_TRUE(a.Client.SetRoomProperties({{"after", true}}));
    EXPECT_TRUE(PumpUntil({&a, &b}, [&] { return !b.RoomChanges.empty(); }));
}

TEST(AuthorityLimitsTest, RoomCountAndMessageRateAreCapped) {
    ServerProcess server({"--max-rooms", "2", "--ops-per-second", "10"});
    ASSERT_TRUE(server.Running());
    TestPeer a("A"), b("B"), c("C");
    for (TestPeer* peer : {&a, &b, &c})
        ASSERT_TRUE(ConnectPeer(*peer, server.Address()));
    ASSERT_TRUE(a.Client.CreateRoom("one", {}));
    ASSERT_TRUE(b.Client.CreateRoom("two", {}));
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.Joined && b.Joined; }));
    ASSERT_TRUE(c.Client.CreateRoom("three", {}));
    ASSERT_TRUE(PumpUntil({&c}, [&] { return !c.Failures.empty(); }));
    EXPECT_TRUE(c.HasFailure(MessageType::CreateRoom, ErrorCode::TooManyRooms));

    // Thirty events at once against a budget of ten a second: the rest are dropped, the sender stays.
    ASSERT_TRUE(c.Client.JoinRoom("one"));
    ASSERT_TRUE(PumpUntil({&a, &c}, [&] { return c.Joined; }));
    PumpFor({&a, &c}, 1.1); // a full budget again
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(c.Client.RaiseEvent(static_cast<std::uint8_t>(i), {}, ReceiverGroup::Others));
    PumpFor({&a, &c}, 0.5);
    EXPECT_GE(a.Events.size(), 8u);
    EXPECT_LE(a.Events.size(), 16u);
    EXPECT_EQ(a.Events.front().Code, 0); // the first ones pass, in order
    EXPECT_FALSE(c.Disconnected);
}
