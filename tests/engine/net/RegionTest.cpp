// A region of three skarnival-server processes sharing one real Redis: lobbies across processes, joins
// and creates handed over with tickets, the last seat raced from two processes, a process that dies,
// and Redis going away and coming back.
#include "RawPeer.h"
#include "RedisProcess.h"
#include "ServerProcess.h"
#include "TestPeer.h"
#include "engine/net/RedisRoomDirectory.h"
#include "engine/net/SeatTicket.h"

#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

// Every server gets this value, and the tests size their waits by it: one such time for a new load
// to be published, six for a dead process to vanish from the lobbies.
constexpr double LivenessSeconds = 1;
// The servers read this from the file written in SetUp, and the ticket test signs with it
// directly. Both must hold the same text, or a genuine ticket would be refused.
constexpr const char* Secret = "region-test-secret-0123456789";

RoomClientSettings QuickTimeout() {
    RoomClientSettings settings;
    settings.ServerTimeout = 2; // a dead process shows quickly
    return settings;
}

// Looks at the client's own copy of the room list, so the answer changes only after the peer has
// been serviced.
bool Listed(const TestPeer& peer, const std::string& room) {
    for (const RoomListing& listing : peer.Client.RoomList())
        if (listing.Name == room) return true;
    return false;
}

// Each test gets its own Redis and three servers that share a region and a secret, plus m_Probe, a
// direct connection for reading what the servers stored. Members are destroyed in reverse order,
// so the probe and the servers go before the Redis they use; keep m_Redis declared first.
class RegionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Redis.Running()) << "redis-server did not start";
        // The pid keeps test programs running at the same time from sharing a file. It has to be
        // written before the loop below, which hands its path to each server.
        m_SecretFile = "/tmp/skarnival-region-secret-" + std::to_string(getpid());
        std::ofstream(m_SecretFile) << Secret << "\n";
        for (int i = 0; i < 3; ++i) {
            m_Servers.push_back(std::make_unique<ServerProcess>(std::vector<std::string>{
                "--directory", m_Redis.Url(), "--region", "eu", "--liveness-seconds",
                std::to_string(LivenessSeconds), "--ticket-secret-file", m_SecretFile,
                // The seat race creates and leaves a room many times a second; the rate limit is not
                // what these tests are about.
                "--ops-per-second", "1000"}));
            ASSERT_TRUE(m_Servers.back()->Running()) << m_Servers.back()->FirstLine();
        }
        std::string error;
        ASSERT_TRUE(m_Probe.Open(m_Redis.Endpoint(), 1, error)) << error;
        // Every process has said it is alive before the first client arrives.
        WaitFor([&] { return Scalar({"SCARD", "skarnival:eu:hosts"}) == "3"; });
    }
    void TearDown() override { std::remove(m_SecretFile.c_str()); }

    ServerAddress Address(int i) const { return m_Servers[i]->Address(); }
    // Runs one command and flattens the reply to text: the integer 3 becomes "3", and a reply that
    // is neither integer nor string becomes "". A caller therefore can't tell a missing value from
    // an empty one. A closed probe is reopened first, so polling can carry on after Redis has been
    // away.
    std::string Scalar(const std::vector<std::string>& command) {
        if (!m_Probe.IsOpen()) {
            std::string error;
            m_Probe.Open(m_Redis.Endpoint(), 1, error);
        }
        auto reply = m_Probe.Command(command);
        if (auto integer = ReplyInteger(reply.get())) return std::to_string(*integer);
        return ReplyString(reply.get()).value_or("");
    }
    // The process hosting `room`, by index; -1 when no record says.
    int HostOf(const std::string& room) {
        // The record holds the host as the same text that ToString gives, so comparing strings is
        // enough. With no record the reply is empty, matches no server, and the result is -1.
        const std::string host = Scalar({"HGET", "skarnival:eu:room:" + room, "host"});
        for (int i = 0; i < 3; ++i)
            if (host == Address(i).ToString()) return i;
        return -1;
    }
    // Pumps no peers. A condition that depends on clients has to call Service on them itself, as
    // the lobby test does, or they would take in nothing while it waits.
    static bool WaitFor(const std::function<bool()>& done, double seconds = 10) {
        return PumpUntil({}, done, seconds);
    }
    // Each step runs only if the one before it worked, so false can mean no connection, a request
    // that was not sent, or no lobby in time.
    bool EnterLobby(TestPeer& peer, int server) {
        return ConnectPeer(peer, Address(server)) && peer.Client.JoinLobby() &&
               PumpUntil({&peer}, [&] { return peer.JoinedLobby; });
    }
    // Waits for either outcome, so a refused create returns false at once instead of using up the
    // timeout. The refusal stays in peer.Failures for the test to look at. It connects the peer
    // first, so later creates by the same peer go straight to its Client.
    bool Create(TestPeer& peer, int server, const std::string& room, RoomClient::RoomOptions options = {}) {
        return ConnectPeer(peer, Address(server)) && peer.Client.CreateRoom(room, options) &&
               PumpUntil({&peer}, [&] { return peer.Joined || !peer.Failures.empty(); }) && peer.Joined;
    }

    RedisProcess m_Redis;
    std::string m_SecretFile;
    std::vector<std::unique_ptr<ServerProcess>> m_Servers;
    RedisConnection m_Probe;
};

// Three watchers must each list three rooms, nine sightings in all. Which process hosts which room
// is left open, since a create may be placed on another process than the one asked.
TEST_F(RegionTest, EveryLobbySeesTheRoomsOfEveryProcess) {
    TestPeer watchers[3] = {TestPeer("w0"), TestPeer("w1"), TestPeer("w2")};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(EnterLobby(watchers[i], i));
    TestPeer creators[3] = {TestPeer("c0"), TestPeer("c1"), TestPeer("c2")};
    RoomClient::RoomOptions options;
    options.CustomRoomProperties = {{"tn", std::string("Harbour")}};
    options.CustomRoomPropertiesForLobby = {"tn"};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Create(creators[i], i, "room-" + std::to_string(i), options));
    // The creators are serviced too, because a room lasts only while its creator stays connected.
    // An early false skips the remaining watchers for this pass; they catch up on later passes.
    auto everyoneSeesAll = [&] {
        for (TestPeer& creator : creators)
            creator.Client.Service();
        for (TestPeer& watcher : watchers) {
            watcher.Client.Service();
            for (int i = 0; i < 3; ++i)
                if (!Listed(watcher, "room-" + std::to_string(i))) return false;
        }
        return true;
    };
    ASSERT_TRUE(WaitFor(everyoneSeesAll));
    // "tn" is among the properties chosen for the lobby, so it has to travel with the listing. If
    // it were missing, at() would throw and fail the test.
    for (const RoomListing& listing : watchers[1].Client.RoomList())
        EXPECT_EQ(std::get<std::string>(listing.LobbyProperties.at("tn")), "Harbour") << listing.Name;

    // Leaving empties a room: it goes from every lobby, wherever it was hosted.
    ASSERT_TRUE(creators[0].Client.LeaveRoom());
    // The creators come first here because the leave request of creators[0] still has to go out
    // and be answered.
    ASSERT_TRUE(WaitFor([&] {
        for (TestPeer& peer : creators)
            peer.Client.Service();
        for (TestPeer& watcher : watchers) {
            watcher.Client.Service();
            if (Listed(watcher, "room-0")) return false;
        }
        return true;
    }));
}

TEST_F(RegionTest, CreatesGoToTheLeastLoadedProcess) {
    // Process 0 is busy; processes 1 and 2 have nobody.
    std::vector<std::unique_ptr<TestPeer>> crowd;
    // These peers join no room: their connections alone are the load. The vector keeps them alive,
    // so process 0 is still the busy one when the create arrives.
    for (int i = 0; i < 4; ++i) {
        crowd.push_back(std::make_unique<TestPeer>("idle" + std::to_string(i)));
        ASSERT_TRUE(ConnectPeer(*crowd.back(), Address(0)));
    }
    PumpFor({}, LivenessSeconds); // a heartbeat carries the new load
    TestPeer creator("creator");
    ASSERT_TRUE(Create(creator, 0, "placed"));
    EXPECT_TRUE(creator.Created);
    const int host = HostOf("placed");
    // Processes 1 and 2 tie with no clients, so either is a right choice, while process 0 has the
    // four idle peers and the creator.
    EXPECT_TRUE(host == 1 || host == 2) << "hosted by " << host;
    EXPECT_EQ(creator.Client.CurrentRoom()->Name, "placed");
    // The room's own name is the region's: a second create of it from any process is refused.
    TestPeer second("second");
    // Asks the idle process that does not host the room: with host 1 the second create goes to
    // process 2, and with host 2 to process 1. The name must therefore be known beyond its own
    // host.
    EXPECT_FALSE(Create(second, host == 1 ? 2 : 1, "placed"));
    EXPECT_TRUE(second.HasFailure(MessageType::CreateRoom, ErrorCode::RoomExists));
}

TEST_F(RegionTest, JoinByNameAndRandomReachRoomsOfAnotherProcess) {
    TestPeer creator("creator");
    RoomClient::RoomOptions options;
    // Three seats are exactly filled by the creator, byName and byRandom, which sets up the "full"
    // and "no match" cases further down.
    options.MaxPlayers = 3;
    options.CustomRoomProperties = {{"rr", true}};
    options.CustomRoomPropertiesForLobby = {"rr"};
    ASSERT_TRUE(Create(creator, 0, "race", options));
    const int host = HostOf("race");
    ASSERT_GE(host, 0);
    // The three indexes always differ: with host 2, other is 0 and third is 1. Both joins thus
    // start on a process that does not have the room.
    const int other = (host + 1) % 3, third = (host + 2) % 3;
    // Join random picks from the third process's copy of the directory: wait until it has the room.
    TestPeer watcher("watcher");
    ASSERT_TRUE(EnterLobby(watcher, third));
    ASSERT_TRUE(PumpUntil({&creator, &watcher}, [&] { return Listed(watcher, "race"); }));

    TestPeer byName("byName"), byRandom("byRandom"), late("late");
    ASSERT_TRUE(ConnectPeer(byName, Address(other)));
    ASSERT_TRUE(byName.Client.JoinRoom("race"));
    ASSERT_TRUE(PumpUntil({&creator, &byName}, [&] { return byName.Joined; })) << byName.Failures.size();
    ASSERT_TRUE(ConnectPeer(byRandom, Address(third)));
    ASSERT_TRUE(byRandom.Client.JoinRandomRoom({{"rr", true}}));
    // byRandom can be in before the creator has heard of it, so both sides are waited for. The
    // later checks need the room to be full.
    ASSERT_TRUE(PumpUntil({&creator, &byName, &byRandom}, [&] {
        return byRandom.Joined && creator.Client.CurrentRoom()->PlayerCount() == 3;
    })) << (byRandom.Failures.empty() ? 0 : byRandom.Failures[0].Code);
    EXPECT_FALSE(byName.ConnectedToMaster && byName.Failures.size() > 0);
    EXPECT_EQ(byRandom.Client.CurrentRoom()->PlayerCount(), 3);
    // They play together through the host: events reach everyone.
    ASSERT_TRUE(byRandom.Client.RaiseEvent(5, {std::string("hi")}, ReceiverGroup::Others));
    // The sender is left out by ReceiverGroup::Others, so one event each at the creator and byName
    // is the full delivery.
    ASSERT_TRUE(PumpUntil({&creator, &byName, &byRandom},
                          [&] { return creator.Events.size() == 1 && byName.Events.size() == 1; }));

    // Full, closed, missing and no match give the codes of a single process, from any process.
    struct Case {
        std::string what;
        std::function<bool(RoomClient&)> request;
        MessageType op;
        ErrorCode code;
    };
    // The room is still full and open here. By name that gives RoomFull, but a random join gets
    // NoMatchFound although "rr" matches, because a full room is no candidate.
    const std::vector<Case> cases = {
        {"full", [](RoomClient& c) { return c.JoinRoom("race"); }, MessageType::JoinRoom,
         ErrorCode::RoomFull},
        {"missing", [](RoomClient& c) { return c.JoinRoom("nowhere"); }, MessageType::JoinRoom,
         ErrorCode::RoomNotFound},
        {"no match",
         [](RoomClient& c) {
             return c.JoinRandomRoom({{"rr", true}});
         },
         MessageType::JoinRandomRoom, ErrorCode::NoMatchFound},
    };
    ASSERT_TRUE(ConnectPeer(late, Address(other)));
    for (const Case& test : cases) {
        // Without this the wait below would end at once on the failure of the previous case.
        late.Failures.clear();
        ASSERT_TRUE(test.request(late.Client)) << test.what;
        ASSERT_TRUE(PumpUntil({&creator, &late}, [&] { return !late.Failures.empty(); })) << test.what;
        EXPECT_TRUE(late.HasFailure(test.op, test.code)) << test.what << ": " << late.Failures[0].Code;
    }
    // Frees a seat first, so that the refusal that follows can only be due to the room being
    // closed, not full.
    ASSERT_TRUE(byName.Client.LeaveRoom());
    ASSERT_TRUE(creator.Client.SetRoomOpen(false));
    // Gives the leave and the closing time to take effect before late asks again from another
    // process.
    PumpFor({&creator, &byName, &byRandom}, 0.3);
    late.Failures.clear();
    ASSERT_TRUE(late.Client.JoinRoom("race"));
    ASSERT_TRUE(PumpUntil({&creator, &late}, [&] { return !late.Failures.empty(); }));
    EXPECT_TRUE(late.HasFailure(MessageType::JoinRoom, ErrorCode::RoomClosed));
}

TEST_F(RegionTest, TwoProcessesRacingForTheLastSeatNeverOverfillIt) {
    TestPeer creator("creator");
    RoomClient::RoomOptions options;
    // The creator holds one of the two seats, so a and b compete for exactly one.
    options.MaxPlayers = 2;
    ASSERT_TRUE(Create(creator, 0, "seat-0", options));
    constexpr int Rounds = 300; // longer runs: bench_region --races N
    int leftWins = 0, rightWins = 0;
    for (int round = 0; round < Rounds; ++round) {
        // A fresh name each round keeps the last racers, who may still be leaving the old room,
        // out of the next race.
        const std::string room = "seat-" + std::to_string(round);
        if (round > 0) {
            ASSERT_TRUE(creator.Client.CreateRoom(room, options));
            ASSERT_TRUE(PumpUntil({&creator}, [&] { return creator.Client.InRoom(); })) << round;
        }
        // The racers sit on the two processes that do not host the room: each reservation crosses.
        const int host = HostOf(room);
        ASSERT_GE(host, 0) << round;
        const ServerAddress left = Address((host + 1) % 3), right = Address((host + 2) % 3);
        TestPeer a("a"), b("b");
        ASSERT_TRUE(ConnectPeer(a, left) && ConnectPeer(b, right)) << round;
        ASSERT_TRUE(a.Client.JoinRoom(room) && b.Client.JoinRoom(room));
        // Both answers are needed before judging the round: a winner alone would not show whether
        // the other racer got in as well.
        ASSERT_TRUE(PumpUntil({&creator, &a, &b}, [&] {
            return (a.Joined || !a.Failures.empty()) && (b.Joined || !b.Failures.empty());
        })) << round;
        // Catches both ways to go wrong: two winners mean an overfilled room, and two losers mean
        // a free seat that nobody was given.
        ASSERT_NE(a.Joined, b.Joined) << "round " << round;
        TestPeer& loser = a.Joined ? b : a;
        EXPECT_TRUE(loser.HasFailure(MessageType::JoinRoom, ErrorCode::RoomFull)) << round;
        ASSERT_TRUE(
            PumpUntil({&creator, &a, &b}, [&] { return creator.Client.CurrentRoom()->PlayerCount() == 2; }));
        (a.Joined ? leftWins : rightWins)++;
        ASSERT_TRUE(creator.Client.LeaveRoom());
        // The next create needs the creator out of the room and back on the master, not merely its
        // leave request sent.
        ASSERT_TRUE(
            PumpUntil({&creator}, [&] { return creator.Client.State() == ClientState::ConnectedToMaster; }));
        creator.Joined = false;
    }
    EXPECT_EQ(leftWins + rightWins, Rounds);
}

TEST_F(RegionTest, ADeadProcessTakesItsRoomsFromEveryLobby) {
    // The short ServerTimeout lets this player notice the killed host within about two seconds.
    TestPeer player("player", QuickTimeout());
    ASSERT_TRUE(Create(player, 0, "doomed"));
    const int host = HostOf("doomed");
    ASSERT_GE(host, 0);
    TestPeer watchers[2] = {TestPeer("w1"), TestPeer("w2")};
    // The watchers sit on the two processes that survive, so both must learn of the death from
    // outside their own process.
    ASSERT_TRUE(EnterLobby(watchers[0], (host + 1) % 3));
    ASSERT_TRUE(EnterLobby(watchers[1], (host + 2) % 3));
    ASSERT_TRUE(PumpUntil({&player, &watchers[0], &watchers[1]},
                          [&] { return Listed(watchers[0], "doomed") && Listed(watchers[1], "doomed"); }));
    // Rooms must first be seen in both lobbies, as checked above; otherwise their absence
    // afterwards would prove nothing.
    m_Servers[host]->Kill();
    // A generous multiple of the liveness time.
    EXPECT_TRUE(PumpUntil(
        {&player, &watchers[0], &watchers[1]},
        [&] { return !Listed(watchers[0], "doomed") && !Listed(watchers[1], "doomed"); },
        LivenessSeconds * 6));
    // The player was pumped during the wait above too, so its timeout may already have run and
    // this can return at once.
    EXPECT_TRUE(PumpUntil({&player}, [&] { return player.Disconnected.has_value(); }));
    EXPECT_EQ(player.Disconnected, DisconnectCause::ServerTimeout);
    // The record itself must be gone from Redis, not merely hidden by the lobbies that are
    // watching.
    EXPECT_EQ(Scalar({"EXISTS", "skarnival:eu:room:doomed"}), "0");
    // And a lobby joined afterwards never hears of it.
    TestPeer late("late");
    ASSERT_TRUE(EnterLobby(late, (host + 1) % 3));
    EXPECT_FALSE(Listed(late, "doomed"));
}

TEST_F(RegionTest, RedisGoingAwayLeavesHostedRoomsPlayingAndMatchesResumeWhenItReturns) {
    TestPeer creator("creator"), guest("guest");
    ASSERT_TRUE(Create(creator, 0, "steady"));
    const int host = HostOf("steady");
    ASSERT_GE(host, 0);
    // The guest enters through a process that does not host the room, so its seat was handed over
    // before Redis goes away.
    const int other = (host + 1) % 3;
    PumpFor({&creator}, 0.3);
    ASSERT_TRUE(ConnectPeer(guest, Address(other)));
    ASSERT_TRUE(guest.Client.JoinRoom("steady"));
    ASSERT_TRUE(PumpUntil({&creator, &guest}, [&] { return guest.Joined; }));

    m_Redis.Stop();
    TestPeer refused("refused");
    // Connecting must still work without Redis; only matching needs the directory.
    ASSERT_TRUE(ConnectPeer(refused, Address(other)));
    // No waiting for a heartbeat: a command on the broken connection fails at once.
    ASSERT_TRUE(refused.Client.JoinRoom("steady"));
    ASSERT_TRUE(PumpUntil({&creator, &guest, &refused}, [&] { return !refused.Failures.empty(); }));
    // The failure has to name the directory. RoomNotFound would wrongly tell the player that the
    // room is gone.
    EXPECT_TRUE(refused.HasFailure(MessageType::JoinRoom, ErrorCode::DirectoryUnreachable));
    // The room plays on through its host.
    ASSERT_TRUE(guest.Client.RaiseEvent(1, {7}, ReceiverGroup::Others));
    ASSERT_TRUE(PumpUntil({&creator, &guest}, [&] { return creator.Events.size() == 1; }));

    // Start keeps the port, so the address the servers were given stays valid. The new Redis holds
    // nothing, since the old one saved nothing.
    ASSERT_TRUE(m_Redis.Start());
    // Back: the host writes its room into the empty Redis again, and the other processes, once they
    // have reconnected (within a second or so), match into it again.
    const std::string hostName = Address(host).ToString();
    // Both must be back: the host's sign of life and the room's listing. Scalar gives "" for a
    // record that is not there yet.
    ASSERT_TRUE(WaitFor([&] {
        return Scalar({"EXISTS", "skarnival:eu:alive:" + hostName}) == "1" &&
               !Scalar({"HGET", "skarnival:eu:room:steady", "listing"}).empty();
    }));
    // Until the joining process has reconnected too it says why it cannot match; nothing else.
    bool joined = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!joined && std::chrono::steady_clock::now() < until) {
        // Drops the refusal of the previous try, which would otherwise end the wait below before
        // the new answer came.
        refused.Failures.clear();
        ASSERT_TRUE(refused.Client.JoinRoom("steady"));
        ASSERT_TRUE(PumpUntil({&creator, &guest, &refused},
                              [&] { return refused.Joined || !refused.Failures.empty(); }));
        joined = refused.Joined;
        if (!joined) {
            ASSERT_TRUE(refused.HasFailure(MessageType::JoinRoom, ErrorCode::DirectoryUnreachable))
                << refused.Failures[0].Code;
            // Spaces the tries a tenth of a second apart while keeping all three clients serviced.
            PumpFor({&creator, &guest, &refused}, 0.1);
        }
    }
    EXPECT_TRUE(joined);
    TestPeer browser("browser");
    ASSERT_TRUE(EnterLobby(browser, (host + 2) % 3));
    EXPECT_TRUE(Listed(browser, "steady"));
    // Creator, guest and the once refused client make three, which shows that the late join
    // reached the same room and that nobody was lost in the outage.
    EXPECT_TRUE(PumpUntil({&creator, &guest, &refused},
                          [&] { return creator.Client.CurrentRoom()->PlayerCount() == 3; }));
}

TEST_F(RegionTest, HostsAdmitOnlyTheirOwnUnexpiredGenuineTickets) {
    TestPeer creator("creator");
    ASSERT_TRUE(Create(creator, 0, "guarded"));
    const int host = HostOf("guarded");
    ASSERT_GE(host, 0);
    const std::string self = Address(host).ToString();
    // A minute ahead, so that expiry cannot be what refuses the tickets meant to fail for another
    // reason.
    const double later = UnixMilliseconds() + 60000;
    struct Case {
        std::string what;
        std::string ticket;
    };
    // Each signed case spoils one thing and keeps the rest genuine, so a check that is not made
    // shows up as an admission. The seats s1 to s4 differ, so no refusal can come from a seat
    // already used.
    const std::vector<Case> cases = {
        {"signed with another secret",
         SignTicket({MessageType::JoinRoom, "guarded", "s1", self, later}, "not-the-region-secret")},
        {"expired",
         SignTicket({MessageType::JoinRoom, "guarded", "s2", self, UnixMilliseconds() - 1}, Secret)},
        {"for another process",
         SignTicket({MessageType::JoinRoom, "guarded", "s3", Address((host + 1) % 3).ToString(), later},
                    Secret)},
        {"tampered",
         [&] {
             std::string t = SignTicket({MessageType::JoinRoom, "guarded", "s4", self, later}, Secret);
             // Always a real change: '0' turns into '1' and any other character into '0'.
             t[3] = t[3] == '0' ? '1' : '0';
             return t;
         }()},
        {"not a ticket", "hello"},
    };
    // Presents one ticket over a new connection and reports the outcome. An empty result means
    // admitted, a refusal gives its code, and two values mark a broken run: InvalidOperation when
    // the peer was never welcomed, and Ok when five seconds brought no answer. Neither equals
    // TicketRefused, so silence cannot pass as a refusal.
    auto answer = [&](const std::string& ticket) -> std::optional<ErrorCode> {
        RawPeer raw(Address(host));
        if (!raw.Welcome()) return ErrorCode::InvalidOperation;
        raw.Send(PresentTicketMessage{ticket});
        for (double waited = 0; waited < 5; waited += 0.01) {
            for (const AnyMessage& message : raw.Received) {
                if (std::holds_alternative<JoinFinishedMessage>(message)) return std::nullopt;
                if (const auto* failed = std::get_if<OperationFailedMessage>(&message))
                    return static_cast<ErrorCode>(failed->Code);
            }
            raw.Pump(0.01);
        }
        return ErrorCode::Ok; // no answer at all
    };
    for (const Case& test : cases)
        EXPECT_EQ(answer(test.ticket), ErrorCode::TicketRefused) << test.what;
    // A genuine ticket is admitted, once.
    const std::string genuine = SignTicket({MessageType::JoinRoom, "guarded", "s5", self, later}, Secret);
    EXPECT_EQ(answer(genuine), std::nullopt);
    // Signature, host and expiry still hold the second time; the ticket is refused because it has
    // already been used.
    EXPECT_EQ(answer(genuine), ErrorCode::TicketRefused);
    ASSERT_TRUE(PumpUntil({&creator}, [&] { return creator.Entered.size() == 1; }));
    // Waits a little longer, so that a second entry, if there were one, would have time to reach
    // the creator.
    PumpFor({&creator}, 0.2);
    EXPECT_EQ(creator.Entered.size(), 1u);
}

TEST(SeatTicketTest, SignedTicketsReadBackAndAnyChangeIsRefused) {
    // The room name contains "|" and ".", so punctuation inside a field must not confuse the
    // reading. The expiry 1.5e12 is a whole number that a double holds exactly, which allows the
    // plain comparison below.
    const SeatTicket ticket{MessageType::JoinRandomRoom, "room|with.dots", "seat", "127.0.0.1:5056", 1.5e12};
    const std::string text = SignTicket(ticket, "secret-of-the-region");
    const auto read = ReadTicket(text, "secret-of-the-region");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Operation, ticket.Operation);
    EXPECT_EQ(read->Room, ticket.Room);
    EXPECT_EQ(read->Seat, ticket.Seat);
    EXPECT_EQ(read->Host, ticket.Host);
    EXPECT_EQ(read->ExpiresAtMs, ticket.ExpiresAtMs);
    EXPECT_FALSE(ReadTicket(text, "another-secret"));
    // An empty secret must not act as a wildcard that accepts a ticket signed with a real one.
    EXPECT_FALSE(ReadTicket(text, ""));
    // Changes one character at a time, over the whole text: 'a' becomes 'b' and anything else
    // becomes 'a', so the copy always differs. No position may be left out of the check, neither
    // in the fields nor in the signature.
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string changed = text;
        changed[i] = changed[i] == 'a' ? 'b' : 'a';
        EXPECT_FALSE(ReadTicket(changed, "secret-of-the-region")) << "byte " << i;
    }
    EXPECT_FALSE(ReadTicket(text.substr(0, text.size() - 2), "secret-of-the-region"));
}

TEST(StoredListingTest, WhatRedisHoldsIsCheckedLikeNetworkInput) {
    RoomListing listing{"room", 2, 4, true, true, false, {{"tn", std::string("Harbour")}}, "10.0.0.2:5055"};
    const std::string bytes = EncodeStoredListing(listing);
    const auto read = DecodeStoredListing(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Host, listing.Host);
    EXPECT_EQ(read->PlayerCount, 2);
    // Each proper prefix, from no bytes to all but the last, must be refused, and so must one byte
    // too many below: the decoder has to use up exactly the bytes it is given.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(DecodeStoredListing(bytes.substr(0, cut))) << cut;
    EXPECT_FALSE(DecodeStoredListing(bytes + "x"));
    // The other fields stay good here. A listing without a host names no process to send a joining
    // player to.
    RoomListing nameless = listing;
    nameless.Host.clear();
    EXPECT_FALSE(DecodeStoredListing(EncodeStoredListing(nameless)));
}

TEST(RedisUrlTest, OnlyTheDirectoryFormIsAccepted) {
    struct Case {
        const char* url;
        bool ok;
        int port, db;
    };
    // The port is required and must lie in 1 to 65535: 70000 must be refused, not cut to 16 bits,
    // where it would read as 4464. The database may be left out and is then 0, but a slash has to
    // be followed by a number. An empty host is refused too.
    const Case cases[] = {
        {"redis://127.0.0.1:6379", true, 6379, 0},
        {"redis://db.example:7000/3", true, 7000, 3},
        {"redis://host", false, 0, 0},
        {"http://host:1", false, 0, 0},
        {"redis://host:0", false, 0, 0},
        {"redis://host:70000", false, 0, 0},
        {"redis://host:1/x", false, 0, 0},
        {"redis://:1", false, 0, 0},
        {"redis://host:1/", false, 0, 0},
    };
    for (const Case& test : cases) {
        const auto endpoint = ParseRedisUrl(test.url);
        ASSERT_EQ(endpoint.has_value(), test.ok) << test.url;
        // Refused URLs have no endpoint to read, so the port and db in their rows are mere filler.
        if (!endpoint) continue;
        EXPECT_EQ(endpoint->Port, test.port) << test.url;
        EXPECT_EQ(endpoint->Database, test.db) << test.url;
    }
}

} // namespace
