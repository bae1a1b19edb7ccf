// The room service end to end: a real skarnival-server process on 127.0.0.1 and clients in this test.
#include "ServerProcess.h"
#include "TestPeer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts its own server process
// and sees no rooms or actor numbers left by another. The server starts in the member's
// constructor, before SetUp runs, and is terminated by its destructor.
class RoomServiceTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can take a running
    // server for granted. The first line of output shows what the server said instead.
    void SetUp() override { ASSERT_TRUE(Server.Running()) << Server.FirstLine(); }
    ServerProcess Server;
};

// The "rr" property is both set and published to the lobby. A random join that asks for "rr" true
// fits this room, and one that asks for false does not. Four seats leave room for a third player
// after the first two have met.
RoomClient::RoomOptions QuickMatchRoom() {
    RoomClient::RoomOptions options;
    options.MaxPlayers = 4;
    options.CustomRoomProperties = {{"rr", true}};
    options.CustomRoomPropertiesForLobby = {"rr"};
    return options;
}

// Looks at the list the client holds at this moment and pumps nothing, so a caller waiting for a
// change has to use it as a PumpUntil condition.
bool Listed(const TestPeer& peer, const std::string& name) {
    for (const RoomListing& room : peer.Client.RoomList())
        if (room.Name == name) return true;
    return false;
}

} // namespace

TEST_F(RoomServiceTest, LobbyListsCreatedRoomsWithOnlyTheirLobbyProperties) {
    TestPeer host("Host"), browser("Browser");
    // The browser is in the lobby before the room exists, so the room has to reach it as an update
    // and not as part of the first list.
    ASSERT_TRUE(ConnectPeer(browser, Server.Address()));
    ASSERT_TRUE(browser.Client.JoinLobby());
    ASSERT_TRUE(PumpUntil({&browser}, [&] { return browser.JoinedLobby; }));

    RoomClient::RoomOptions options;
    options.MaxPlayers = 4;
    // "secret" is left out of the lobby keys below, so it must be missing from the listing, which
    // is compared as a whole map further down.
    options.CustomRoomProperties = {
        {"rc", std::string("Host")}, {"tn", std::string("Downtown")}, {"secret", 7}};
    options.CustomRoomPropertiesForLobby = {"rc", "tn"};
    ASSERT_TRUE(ConnectPeer(host, Server.Address()));
    ASSERT_TRUE(host.Client.CreateRoom("room-a", options));
    ASSERT_TRUE(PumpUntil({&host, &browser}, [&] { return Listed(browser, "room-a"); }));
    EXPECT_TRUE(host.Created);
    EXPECT_TRUE(host.Client.IsMasterClient());
    EXPECT_EQ(host.Client.LocalActor(), 1);

    const RoomListing room = browser.Client.RoomList().front();
    EXPECT_EQ(room.PlayerCount, 1);
    EXPECT_EQ(room.MaxPlayers, 4);
    EXPECT_TRUE(room.IsOpen);
    EXPECT_EQ(room.LobbyProperties,
              (Properties{{"rc", std::string("Host")}, {"tn", std::string("Downtown")}}));

    // A second lobby client gets the whole list at once.
    TestPeer late("Late");
    ASSERT_TRUE(ConnectPeer(late, Server.Address()));
    ASSERT_TRUE(late.Client.JoinLobby());
    // The listing is checked right after this wait with no more pumping, so the list must already
    // be there when the lobby join is reported.
    ASSERT_TRUE(PumpUntil({&late}, [&] { return late.JoinedLobby; }));
    EXPECT_TRUE(Listed(late, "room-a"));

    // The last player leaving removes the room from every lobby.
    ASSERT_TRUE(host.Client.LeaveRoom());
    // Waits for two separate results: the browser losing the room, and the host being back on the
    // master, ready for another request.
    ASSERT_TRUE(
        PumpUntil({&host, &browser}, [&] { return !Listed(browser, "room-a") && host.ConnectedToMaster; }));
    EXPECT_EQ(host.LeftRoomCount, 1);
    // A removal arrives as an entry flagged Removed in the latest update; the client then drops
    // the room from its own list.
    EXPECT_TRUE(browser.RoomUpdates.back().front().Removed);
}

TEST_F(RoomServiceTest, ALobbyTooLargeForOnePacketArrivesWhole) {
    // Ten rooms with sixteen 64-byte lobby properties each: about 14 kB of listings, over one packet.
    RoomClient::RoomOptions options;
    // The values alone take 10 * 16 * 64 = 10240 bytes; keys and framing come on top. Each key has
    // its own letter, from 'a' for k0 to 'p' for k15, so a value that lands under the wrong key
    // fails the comparison at the end.
    for (int k = 0; k < 16; ++k) {
        const std::string key = "k" + std::to_string(k);
        options.CustomRoomProperties.emplace(key, std::string(64, static_cast<char>('a' + k)));
        options.CustomRoomPropertiesForLobby.push_back(key);
    }
    // The peers must stay alive until the listings are checked, since a room disappears when its
    // last player goes. Holding them by pointer keeps each peer at one address while the vector
    // grows.
    std::vector<std::unique_ptr<TestPeer>> hosts;
    for (int i = 0; i < 10; ++i) {
        hosts.push_back(std::make_unique<TestPeer>("H" + std::to_string(i)));
        ASSERT_TRUE(ConnectPeer(*hosts.back(), Server.Address()));
        ASSERT_TRUE(hosts.back()->Client.CreateRoom("big-" + std::to_string(i), options));
    }
    for (auto& host : hosts)
        ASSERT_TRUE(PumpUntil({host.get()}, [&] { return host->Joined; }));
    TestPeer browser("Browser");
    ASSERT_TRUE(ConnectPeer(browser, Server.Address()));
    ASSERT_TRUE(browser.Client.JoinLobby());
    // Waits for the number of rooms and not for the lobby join, because the listings are spread
    // over several messages.
    ASSERT_TRUE(PumpUntil({&browser}, [&] { return browser.Client.RoomList().size() == 10; }));
    EXPECT_GE(browser.RoomUpdates.size(), 2u); // it took more than one message
    for (const RoomListing& room : browser.Client.RoomList())
        EXPECT_EQ(room.LobbyProperties, options.CustomRoomProperties) << room.Name;
}

TEST_F(RoomServiceTest, JoinByNameAndJoinRandom) {
    TestPeer a("A"), b("B"), c("C");
    // C asks while the server has no rooms at all, so the first random join can only fail.
    ASSERT_TRUE(ConnectPeer(c, Server.Address()));
    // No quick-match room yet: the code the game turns into creating one.
    ASSERT_TRUE(c.Client.JoinRandomRoom({{"rr", true}}));
    ASSERT_TRUE(PumpUntil({&c}, [&] { return !c.Failures.empty(); }));
    EXPECT_TRUE(c.HasFailure(MessageType::JoinRandomRoom, ErrorCode::NoMatchFound));
    // Pins the number as well as the name: the check above would still pass if the enumerator's
    // value changed.
    EXPECT_EQ(c.Failures.front().Code, 32760);
    // A refused join leaves the client connected and able to try again, which C does below.
    EXPECT_TRUE(c.Client.IsConnectedAndReady());

    ASSERT_TRUE(MeetInRoom(Server.Address(), "quick", a, {&b}, QuickMatchRoom()));
    EXPECT_EQ(b.Client.LocalActor(), 2);
    // Only B's arrival is reported to A; a player's own join does not count as someone entering.
    EXPECT_EQ(a.Entered.size(), 1u);
    EXPECT_EQ(a.Entered.front().NickName, "B");
    EXPECT_EQ(b.Client.CurrentRoom()->Player(1)->NickName, "A");

    // The same filter as before now finds "quick", which has two of its four seats taken, and C
    // becomes actor 3.
    ASSERT_TRUE(c.Client.JoinRandomRoom({{"rr", true}}));
    ASSERT_TRUE(PumpUntil({&a, &b, &c}, [&] { return c.Joined; }));
    EXPECT_EQ(c.Client.CurrentRoom()->Name, "quick");
    EXPECT_EQ(c.Client.LocalActor(), 3);

    // A filter no room fits.
    TestPeer d("D");
    ASSERT_TRUE(ConnectPeer(d, Server.Address()));
    // The room still has a free seat and is open, so only the filter can be the reason for the
    // refusal.
    ASSERT_TRUE(d.Client.JoinRandomRoom({{"rr", false}}));
    ASSERT_TRUE(PumpUntil({&d}, [&] { return !d.Failures.empty(); }));
    EXPECT_TRUE(d.HasFailure(MessageType::JoinRandomRoom, ErrorCode::NoMatchFound));
}

TEST_F(RoomServiceTest, FullClosedAndMissingRoomsRefuseJoins) {
    TestPeer a("A"), b("B");
    RoomClient::RoomOptions two;
    two.MaxPlayers = 2;
    // The room matches the random join at the end of the test on purpose, so that only its being
    // closed can rule it out there.
    two.CustomRoomProperties = {{"rr", true}};
    two.CustomRoomPropertiesForLobby = {"rr"};
    ASSERT_TRUE(MeetInRoom(Server.Address(), "pair", a, {&b}, two));
    TestPeer c("C");
    ASSERT_TRUE(ConnectPeer(c, Server.Address()));

    struct Case {
        const char* what;
        // Runs just before the join. The rows depend on their order: "full" needs both players
        // inside, and "closed" changes the room for everything after it.
        std::function<void()> prepare;
        std::string room;
        ErrorCode code;
    };
    const std::vector<Case> cases = {
        {"full", [] {}, "pair", ErrorCode::RoomFull},
        {"missing", [] {}, "nowhere", ErrorCode::RoomNotFound},
        {"closed",
         [&] {
             // B leaves first so that one of the two seats is free; otherwise the refusal could be
             // for a full room and not for a closed one.
             b.Client.LeaveRoom();
             a.Client.SetRoomOpen(false);
         },
         "pair", ErrorCode::RoomClosed},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        test.prepare();
        // Gives the server time to handle the leave and the closing, which come from other
        // connections than C's join and so have no fixed order with it.
        PumpFor({&a, &b}, 0.2);
        // Without this the wait below would end at once on the failure of the row before.
        c.Failures.clear();
        ASSERT_TRUE(c.Client.JoinRoom(test.room));
        ASSERT_TRUE(PumpUntil({&a, &b, &c}, [&] { return !c.Failures.empty(); }));
        EXPECT_TRUE(c.HasFailure(MessageType::JoinRoom, test.code)) << c.Failures.front().Code;
        EXPECT_FALSE(c.Failures.front().Message.empty());
    }
    // A closed room is not a random match either.
    c.Failures.clear();
    ASSERT_TRUE(c.Client.JoinRandomRoom({{"rr", true}}));
    ASSERT_TRUE(PumpUntil({&a, &c}, [&] { return !c.Failures.empty(); }));
    EXPECT_TRUE(c.HasFailure(MessageType::JoinRandomRoom, ErrorCode::NoMatchFound));
}

TEST_F(RoomServiceTest, PropertyChangesReachEveryoneWithOnlyTheChangedKeys) {
    TestPeer a("A"), b("B");
    RoomClient::RoomOptions options;
    options.CustomRoomProperties = {{"rc", std::string("A")}, {"tn", std::string("Downtown")}};
    ASSERT_TRUE(MeetInRoom(Server.Address(), "props", a, {&b}, options));
    EXPECT_EQ(b.Client.CurrentRoom()->CustomProperties.at("tn"), PropertyValue(std::string("Downtown")));

    ASSERT_TRUE(a.Client.SetRoomProperties({{"tn", std::string("PortRace")}}));
    // A waits for its own change as well: the player who sets a property is told about it like the
    // others.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return !b.RoomChanges.empty() && !a.RoomChanges.empty(); }));
    EXPECT_EQ(b.RoomChanges.back(), (Properties{{"tn", std::string("PortRace")}}));
    // The change names only "tn", so "rc" must keep its value: changes are merged into the
    // properties and do not replace them.
    EXPECT_EQ(b.Client.CurrentRoom()->CustomProperties.at("rc"), PropertyValue(std::string("A")));

    // Each plain type survives the trip; the change set carries only what changed.
    const Properties car = {{"cn", std::string("Kart")}, {"cci", 3}, {"ir", false}, {"lap", 12.5f}};
    ASSERT_TRUE(b.Client.SetPlayerProperties(2, car));
    // The first change carries all four keys, so it equals the whole set; the second one below
    // must carry "ir" alone.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return !a.PlayerChanges.empty(); }));
    EXPECT_EQ(a.PlayerChanges.back(), (std::pair<int, Properties>{2, car}));
    ASSERT_TRUE(b.Client.SetPlayerProperties(2, {{"ir", true}}));
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.PlayerChanges.size() == 2; }));
    EXPECT_EQ(a.PlayerChanges.back().second, (Properties{{"ir", true}}));
    // The callback gives the change, while the room's player holds the merged result: "ir" is now
    // true and "cn" is still there.
    const Properties& seen = a.Client.CurrentRoom()->Player(2)->CustomProperties;
    EXPECT_EQ(seen.at("ir"), PropertyValue(true));
    EXPECT_EQ(seen.at("cn"), PropertyValue(std::string("Kart")));
    // A player joining later gets the properties set so far.
    TestPeer c("C");
    ASSERT_TRUE(ConnectPeer(c, Server.Address()));
    ASSERT_TRUE(c.Client.JoinRoom("props"));
    ASSERT_TRUE(PumpUntil({&a, &b, &c}, [&] { return c.Joined; }));
    // C was not in the room when these were set, so it can only have them from the state sent with
    // its join.
    EXPECT_EQ(c.Client.CurrentRoom()->Player(2)->CustomProperties.at("cci"), PropertyValue(3));
    EXPECT_EQ(c.Client.CurrentRoom()->CustomProperties.at("tn"), PropertyValue(std::string("PortRace")));
}

TEST_F(RoomServiceTest, MasterPassesToTheLowestActorOnLeaveAndOnDisconnect) {
    TestPeer a("A"), b("B"), c("C");
    // Join order gives the actor numbers: A is 1 and the master, B is 2 and C is 3.
    ASSERT_TRUE(MeetInRoom(Server.Address(), "masters", a, {&b, &c}));
    ASSERT_TRUE(a.Client.LeaveRoom());
    ASSERT_TRUE(
        PumpUntil({&a, &b, &c}, [&] { return !b.MasterSwitches.empty() && !c.MasterSwitches.empty(); }));
    EXPECT_EQ(c.MasterSwitches.back().ActorNumber, 2);
    EXPECT_TRUE(b.Client.IsMasterClient());
    EXPECT_EQ(c.Left.back().ActorNumber, 1);

    // A dropped connection must hand the role on just as leaving the room does. C is the only one
    // left, so actor 3 takes over.
    b.Client.Disconnect();
    // B is still pumped after its own Disconnect so that its callback can arrive; the cause is
    // checked at the end.
    ASSERT_TRUE(PumpUntil({&b, &c}, [&] { return c.MasterSwitches.size() == 2; }));
    EXPECT_EQ(c.MasterSwitches.back().ActorNumber, 3);
    EXPECT_TRUE(c.Client.IsMasterClient());
    EXPECT_EQ(b.Disconnected, DisconnectCause::DisconnectByClientLogic);
}

TEST_F(RoomServiceTest, OnlyTheMasterKicksAndNeverItself) {
    TestPeer a("A"), b("B"), c("C");
    ASSERT_TRUE(MeetInRoom(Server.Address(), "kicks", a, {&b, &c}));
    // Two requests that must be refused: B is not the master, and A is the master but names
    // itself. Both calls still return true, since the refusal comes from the server later, as a
    // failure.
    ASSERT_TRUE(b.Client.Kick(3));
    ASSERT_TRUE(a.Client.Kick(1));
    ASSERT_TRUE(PumpUntil({&a, &b, &c}, [&] { return !b.Failures.empty() && !a.Failures.empty(); }));
    EXPECT_TRUE(b.HasFailure(MessageType::Kick, ErrorCode::NotAllowed));
    EXPECT_TRUE(a.HasFailure(MessageType::Kick, ErrorCode::NotAllowed));
    EXPECT_FALSE(c.Disconnected);

    ASSERT_TRUE(a.Client.Kick(3));
    // B's count of one leaver also shows that the refused kicks removed nobody.
    ASSERT_TRUE(PumpUntil({&a, &b, &c}, [&] { return c.Disconnected && b.Left.size() == 1; }));
    EXPECT_EQ(c.Disconnected, DisconnectCause::Kicked);
    EXPECT_EQ(b.Left.front().ActorNumber, 3);
}

TEST_F(RoomServiceTest, EventsReachEachReceiverGroupInSendOrder) {
    TestPeer a("A"), b("B"), c("C");
    // The sender below is B, actor 2, which is not the master. That keeps the groups apart: the
    // master's copy can't be mistaken for the sender's own.
    ASSERT_TRUE(MeetInRoom(Server.Address(), "events", a, {&b, &c}));
    struct Case {
        ReceiverGroup group;
        std::vector<int> receivers; // actors that must see it; the sender is actor 2
    };
    const std::vector<Case> cases = {
        {ReceiverGroup::Others, {1, 3}}, {ReceiverGroup::All, {1, 2, 3}}, {ReceiverGroup::MasterClient, {1}}};
    TestPeer* peers[] = {&a, &b, &c};
    constexpr std::size_t Count = 12;
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.group));
        for (TestPeer* peer : peers)
            peer->Events.clear();
        // Few enough to stay inside the sender's message budget.
        for (int i = 0; i < static_cast<int>(Count); ++i)
            ASSERT_TRUE(b.Client.RaiseEvent(static_cast<std::uint8_t>(i), {i * 1.5f}, test.group));
        // The result is not checked here: if events are missing, the size check below fails and
        // names the actor that is short.
        PumpUntil({&a, &b, &c}, [&] {
            for (int actor : test.receivers)
                if (peers[actor - 1]->Events.size() < Count) return false;
            return true;
        });
        // Pumps a little longer so that an event sent to the wrong player, or sent twice, has time
        // to arrive and spoil the counts.
        PumpFor({&a, &b, &c}, 0.1);
        for (int actor = 1; actor <= 3; ++actor) {
            const bool receives =
                std::find(test.receivers.begin(), test.receivers.end(), actor) != test.receivers.end();
            const auto& events = peers[actor - 1]->Events;
            ASSERT_EQ(events.size(), receives ? Count : 0u) << "actor " << actor;
            // The code is the index at sending, so comparing it with the position checks the
            // order. Event 3, for example, must have code 3 and content 4.5, which a float holds
            // exactly.
            for (int i = 0; i < static_cast<int>(events.size()); ++i) {
                EXPECT_EQ(events[static_cast<std::size_t>(i)].Code, i);
                EXPECT_EQ(events[static_cast<std::size_t>(i)].Sender, 2);
                EXPECT_EQ(events[static_cast<std::size_t>(i)].Content, std::vector<PropertyValue>{i * 1.5f});
            }
        }
    }
}

namespace {

// Writes a counter and its send time on the owner; records what the others read and when.
class CountingView : public INetworkViewObserver {
public:
    explicit CountingView(RoomClient& client) : m_Client(client) {}
    // Order and types here must match the ReceiveNext calls in OnSerializeRead: a vector, an int,
    // then a bool.
    void OnSerializeWrite(ViewStream& stream) override {
        stream.SendNext(Vector3(1, 2, 3));
        // Counts before sending, so the first record carries 1 and Written equals the last number
        // sent.
        stream.SendNext(static_cast<int>(++Written));
        stream.SendNext(true);
    }
    void OnSerializeRead(ViewStream& stream, double sentServerTime) override {
        Vector3 position;
        int counter = 0;
        bool flag = false;
        // A record that lacks one of the values is dropped whole, so Read and Lags stay the same
        // length.
        if (!stream.ReceiveNext(position) || !stream.ReceiveNext(counter) || !stream.ReceiveNext(flag))
            return;
        Read.push_back(counter);
        // Compares the reader's estimate of server time with the sender's stamp, so an error in
        // either clock shows up here and the result can be slightly negative.
        Lags.push_back(m_Client.ServerTime() - sentServerTime);
    }
    void OnRemoteCall(std::string_view method, std::span<const float> arguments, int sender) override {
        // The name and the arguments are only views of the caller's memory, so they are copied to
        // outlive the call.
        Calls.push_back(
            {std::string(method), std::vector<float>(arguments.begin(), arguments.end()), sender});
    }
    struct Call {
        std::string Method;
        std::vector<float> Arguments;
        int Sender;
        bool operator==(const Call&) const = default;
    };
    int Written = 0;
    std::vector<int> Read;
    std::vector<double> Lags;
    std::vector<Call> Calls;

private:
    // Held by reference, so the client must outlive the view; the test declares its peers before
    // its views.
    RoomClient& m_Client;
};

} // namespace

TEST_F(RoomServiceTest, NetworkedObjectsStreamsAndCalls) {
    TestPeer a("A"), b("B");
    ASSERT_TRUE(MeetInRoom(Server.Address(), "views", a, {&b}));
    ASSERT_TRUE(b.Client.Instantiate("SportCar", {1.0f, 2.0f, 3.0f}));
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return !a.Instantiated.empty() && !b.Instantiated.empty(); }));
    // Copies, not references, because the ids are still needed after the object has been
    // destroyed.
    const NetworkViewInfo mine = b.Instantiated.front(), theirs = a.Instantiated.front();
    EXPECT_TRUE(mine.IsMine);
    EXPECT_FALSE(theirs.IsMine);
    EXPECT_EQ(theirs.ViewId, mine.ViewId);
    EXPECT_EQ(theirs.OwnerActor, 2);
    EXPECT_EQ(theirs.TemplateName, "SportCar");
    EXPECT_EQ(theirs.Data, (std::vector<PropertyValue>{1.0f, 2.0f, 3.0f}));

    CountingView owner(b.Client), replica(a.Client);
    // The clients get pointers to these local observers, so each one is detached before the test
    // ends.
    b.Client.AttachView(mine.ViewId, &owner);
    a.Client.AttachView(theirs.ViewId, &replica);
    // At the default send rate of 10 a second, a second gives about ten records, in order.
    PumpFor({&a, &b}, 1.05);
    // Only the reader is pumped now: records already on their way can arrive while the owner
    // writes no more.
    PumpFor({&a}, 0.05);
    EXPECT_GE(owner.Written, 5); // a slow machine may stall a frame or two
    // Ten a second over 1.05 seconds gives ten or eleven records, with one to spare.
    EXPECT_LE(owner.Written, 12);
    ASSERT_GE(replica.Read.size(), 4u);
    // Gaps and repeats would pass; what must not happen is an older record arriving after a newer
    // one.
    EXPECT_TRUE(std::is_sorted(replica.Read.begin(), replica.Read.end()));
    EXPECT_TRUE(owner.Read.empty()); // the owner never reads its own stream
    // Stamped with the synchronised server clock: on loopback the lag is a few milliseconds; the bound is
    // generous for sanitizer builds on busy machines (the precision is a benchmark figure).
    for (double lag : replica.Lags)
        EXPECT_LT(std::abs(lag), 0.25);
    EXPECT_LT(std::abs(a.Client.ServerTime() - b.Client.ServerTime()), 0.1);
    EXPECT_LT(a.Client.PingMs(), 250);

    ASSERT_TRUE(b.Client.RemoteCall(mine.ViewId, "RPCOnFinishRace", {83.25f}));
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return !replica.Calls.empty(); }));
    EXPECT_EQ(replica.Calls.front(), (CountingView::Call{"RPCOnFinishRace", {83.25f}, 2}));
    EXPECT_TRUE(owner.Calls.empty()); // calls go to the other players only

    // A player joining later gets the object too; the owner leaving takes it from everyone.
    TestPeer c("C");
    ASSERT_TRUE(ConnectPeer(c, Server.Address()));
    ASSERT_TRUE(c.Client.JoinRoom("views"));
    ASSERT_TRUE(PumpUntil({&a, &b, &c}, [&] { return !c.Instantiated.empty(); }));
    EXPECT_EQ(c.Instantiated.front().ViewId, mine.ViewId);
    // The owner's observer is detached while its view still exists, before leaving the room
    // destroys the object.
    b.Client.DetachView(mine.ViewId);
    ASSERT_TRUE(b.Client.LeaveRoom());
    ASSERT_TRUE(PumpUntil({&a, &b, &c}, [&] { return !a.Destroyed.empty() && !c.Destroyed.empty(); }));
    EXPECT_EQ(a.Destroyed.front(), mine.ViewId);
    EXPECT_EQ(a.Client.View(mine.ViewId), nullptr);
    a.Client.DetachView(theirs.ViewId);
}

TEST_F(RoomServiceTest, NicknamesTravelWithPlayers) {
    TestPeer a("A"), b("B");
    ASSERT_TRUE(MeetInRoom(Server.Address(), "names", a, {&b}));
    b.Client.SetNickName("Bea");
    // A reads the new name from the player it already knows, so a rename needs no new join.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.Client.CurrentRoom()->Player(2)->NickName == "Bea"; }));
}

TEST_F(RoomServiceTest, CallbacksArriveOnlyFromServiceEvenForTheGamesOwnRequests) {
    // Writes every callback it handles into one list, so the order between different kinds of
    // callback can be checked.
    struct Order : IRoomCallbacks {
        void OnConnectedToMaster() override { Seen.push_back("master"); }
        void OnLeftLobby() override { Seen.push_back("left lobby"); }
        void OnDisconnected(DisconnectCause cause) override { Seen.emplace_back(DisconnectCauseName(cause)); }
        std::vector<std::string> Seen;
    } order;
    TestPeer peer("P");
    ASSERT_TRUE(ConnectPeer(peer, Server.Address()));
    ASSERT_TRUE(peer.Client.JoinLobby());
    ASSERT_TRUE(PumpUntil({&peer}, [&] { return peer.JoinedLobby; }));
    // Added only once the lobby is joined, so the first connection's callbacks are not in the
    // list.
    peer.Client.AddCallbackTarget(&order);
    ASSERT_TRUE(peer.Client.LeaveLobby());
    // Reconnecting at once, as a change of region does.
    peer.Client.Disconnect();
    ASSERT_TRUE(peer.Client.Connect(Server.Address()));
    // Three requests have been made and nothing pumped, so no callback may have run inside those
    // calls.
    EXPECT_TRUE(order.Seen.empty());
    ASSERT_TRUE(PumpUntil({&peer}, [&] { return order.Seen.size() == 3; }));
    // The old connection's callbacks come before the new one's, even though Connect was called
    // before either had been delivered.
    EXPECT_EQ(order.Seen, (std::vector<std::string>{"left lobby", "DisconnectByClientLogic", "master"}));
    peer.Client.RemoveCallbackTarget(&order);
}

TEST(TwoGamesTest, TwoProcessesMeetInARoomThroughTheServer) {
    ServerProcess server;
    ASSERT_TRUE(server.Running());
    const std::string address = server.Address().ToString();
    int hostOut = -1, guestOut = -1;
    const pid_t host = StartProgram({SKARNIVAL_NET_MEET, "--server", address, "--room", "meet", "--nickname",
                                     "Host", "--create", "--players", "2"},
                                    &hostOut);
    const pid_t guest = StartProgram({SKARNIVAL_NET_MEET, "--server", address, "--room", "meet", "--nickname",
                                      "Guest", "--join", "--players", "2"},
                                     &guestOut);
    // StartProgram returns 0 when a program could not be started.
    ASSERT_NE(host, 0);
    ASSERT_NE(guest, 0);
    std::string hostLog, guestLog;
    // These checks are not fatal, so the host is still waited for, and its log shown, when the
    // guest fails.
    EXPECT_EQ(WaitProgram(guest, guestOut, 60, &guestLog), 0) << guestLog;
    EXPECT_EQ(WaitProgram(host, hostOut, 60, &hostLog), 0) << hostLog;
    // Both logs must name actor 1, the host, as the one who started, and list both players.
    EXPECT_NE(guestLog.find("Guest saw the start from actor 1 with Host Guest"), std::string::npos)
        << guestLog;
    EXPECT_NE(hostLog.find("Host saw the start from actor 1 with Host Guest"), std::string::npos) << hostLog;
}
