// A region of several skarnival-server processes on one Redis: how long a room takes to appear in another
// process's lobby, how long a join across processes takes (the request to the matching process, the
// seat reservation, the redirect and the hand-over, until the first message in the room), whether racing
// joins ever overfill a room, and the directory's operations per second meanwhile.
//   bench_region [--processes N] [--server-cores a,b,c] [--redis-core C] [--client-core C]
//                [--rounds N] [--races N]
#include "BenchProcesses.h"
#include "engine/net/RedisConnection.h"
#include "engine/net/RedisRoomDirectory.h"
#include "engine/net/RoomClient.h"

#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Starts Redis and the server processes, then plays all the clients itself in one thread. A lobby
// browser sits on each process while one creator opens rooms; the first part times joins and the
// rooms' arrival in the lobbies, the second counts who gets a last seat, and the third drives the
// directory without going through a server. A step issues a request, then calls Pump to service
// the peers until a flag set by a Peer callback answers it. Processes are entered in g_Started as
// they are spawned, and both Fail and the normal end stop them.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A client with its answers latched as flags for Pump's conditions to poll. No callback clears a
// flag, so whoever reuses a peer must do it. The client is given this object's address, so a Peer
// has to stay where it was built.
struct Peer : IRoomCallbacks {
    RoomClient Client;
    bool Ready = false, Joined = false, Failed = false, InLobby = false;
    std::function<void(const std::vector<RoomListing>&)> OnList;
    Peer() { Client.AddCallbackTarget(this); }
    ~Peer() override { Client.RemoveCallbackTarget(this); }
    void OnConnectedToMaster() override { Ready = true; }
    void OnJoinedLobby() override { InLobby = true; }
    void OnRoomListUpdate(const std::vector<RoomListing>& rooms) override {
        // Only the lobby browsers set OnList; the creator and the joiners leave it empty.
        if (OnList) OnList(rooms);
    }
    void OnJoinedRoom() override { Joined = true; }
    void OnJoinRoomFailed(int, const std::string&) override { Failed = true; }
    void OnCreateRoomFailed(int, const std::string&) override { Failed = true; }
};

// Services the peers (without sleeping, so the times are the path's, not ours) until `done` or 10 s.
bool Pump(const std::vector<Peer*>& peers, const std::function<bool()>& done) {
    // Each pass services every peer once before asking done, so a condition that already holds
    // still costs one pass. False means that the time ran out.
    const double until = Now() + 10;
    while (Now() < until) {
        for (Peer* peer : peers)
            peer->Client.Service();
        if (done()) return true;
    }
    return false;
}

// Takes a copy, so sorting leaves the caller's samples in order. With 300 values, p = 0.5 reads
// index 150; p = 1.0 would read index 300 and is held to 299, the largest.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

std::vector<int> Cores(const std::string& list) {
    std::vector<int> cores;
    std::istringstream in(list);
    for (std::string core; std::getline(in, core, ',');)
        cores.push_back(std::stoi(core));
    return cores;
}

// What this benchmark started; stopped on every way out, a failed step included.
std::vector<pid_t> g_Started;

// Goes in the order of starting, Redis first, and waits for each process to exit before signalling
// the next. The list is emptied, so a second call does nothing.
void StopStarted() {
    for (pid_t pid : g_Started) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    g_Started.clear();
}

// The step number tells which check in main gave up. The result is main's exit code, distinct from
// the 3 that reports an overfilled room.
int Fail(int where) {
    std::fprintf(stderr, "bench_region: step %d failed\n", where);
    StopStarted();
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    int processes = 3, redisCore = 4, clientCore = 5, rounds = 300, races = 300;
    std::vector<int> serverCores = {1, 2, 3};
    // Flags come in pairs: a last word without a partner is dropped, and an unknown flag is
    // skipped with its value. Fewer than two processes is raised to two, as a join across
    // processes needs a second one.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--processes")
            processes = std::max(2, std::stoi(value));
        else if (flag == "--server-cores")
            serverCores = Cores(value);
        else if (flag == "--redis-core")
            redisCore = std::stoi(value);
        else if (flag == "--client-core")
            clientCore = std::stoi(value);
        else if (flag == "--rounds")
            rounds = std::stoi(value);
        else if (flag == "--races")
            races = std::stoi(value);
    }
    PinTo(clientCore);
    const std::uint16_t redisPort = FreeTcpPort();
    Child redis = Spawn({"/usr/bin/redis-server", "--port", std::to_string(redisPort), "--bind", "127.0.0.1",
                         "--save", "", "--appendonly", "no", "--logfile", "/dev/null"},
                        redisCore);
    g_Started.push_back(redis.Pid);
    RedisConnection probe;
    std::string error;
    // Redis needs a moment before it accepts connections. The 200 tries pause 20 ms each, 4 s in
    // all, besides the time spent inside Open.
    for (int i = 0; i < 200 && !probe.Open({"127.0.0.1", redisPort, 0}, 0.5, error); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!probe.IsOpen()) return Fail(1);
    // Generated for this run only; a real region reads its secret from a file every process shares.
    std::string secret = "bench-" + std::to_string(getpid()) + "-" + std::to_string(Now());
    // Set before the servers are spawned, so that they can inherit the one secret.
    setenv("SKARNIVAL_TICKET_SECRET", secret.c_str(), 1);
    std::vector<Child> servers;
    std::vector<ServerAddress> addresses;
    for (int i = 0; i < processes; ++i) {
        // Port 0 lets the system choose a free port. The cores are dealt out in turn: with cores
        // 1, 2 and 3, a fourth process shares core 1.
        servers.push_back(Spawn({SKARNIVAL_SERVER, "--bind", "127.0.0.1", "--port", "0", "--log-level",
                                 "error", "--directory", "redis://127.0.0.1:" + std::to_string(redisPort),
                                 "--status-seconds", "100000", "--ops-per-second", "100000"},
                                serverCores[static_cast<std::size_t>(i) % serverCores.size()]));
        g_Started.push_back(servers.back().Pid);
        char line[512];
        // Waits for the server's first line of output, which ends in the port it was given.
        if (!servers.back().Output || !std::fgets(line, sizeof line, servers.back().Output)) return Fail(2);
        const char* port = std::strrchr(line, ':');
        addresses.push_back({"127.0.0.1", static_cast<std::uint16_t>(std::atoi(port ? port + 1 : "0"))});
    }
    std::this_thread::sleep_for(std::chrono::seconds(2)); // every process has said it is alive
    // Turns the address the directory keeps for a room into an index in addresses, or -1 when
    // there is no such field or no server matches it.
    auto hostOf = [&](const std::string& room) {
        auto reply = probe.Command({"HGET", "skarnival::room:" + room, "host"});
        const std::string host = ReplyString(reply.get()).value_or("");
        for (int i = 0; i < processes; ++i)
            if (addresses[static_cast<std::size_t>(i)].ToString() == host) return i;
        return -1;
    };

    // Taken after start-up, so the rate printed at the end covers the join rounds and the
    // last-seat races only.
    const long long commandsBefore = CommandsProcessed(probe);
    const double start = Now();
    std::vector<double> appear, join;
    int overfilled = 0, raceJoins = 0;
    Peer creator;
    creator.Client.Connect(addresses[0]);
    Pump({&creator}, [&] { return creator.Ready; });
    // A lobby on every process, listening for the rooms the others host.
    std::vector<std::unique_ptr<Peer>> browsers;
    // One time for each process; 0 means its lobby has not shown the watched room yet, and only
    // the first sighting is kept.
    std::vector<double> seenAt(static_cast<std::size_t>(processes), 0);
    std::string watched;
    std::vector<Peer*> everyone = {&creator};
    for (int i = 0; i < processes; ++i) {
        browsers.push_back(std::make_unique<Peer>());
        Peer& browser = *browsers.back();
        // The index is captured by value because the loop goes on changing it; the watched name is
        // captured by reference, so each round can switch it.
        browser.OnList = [&, i](const std::vector<RoomListing>& rooms) {
            for (const RoomListing& listing : rooms)
                if (listing.Name == watched && !listing.Removed && seenAt[static_cast<std::size_t>(i)] == 0)
                    seenAt[static_cast<std::size_t>(i)] = Now();
        };
        browser.Client.Connect(addresses[static_cast<std::size_t>(i)]);
        Pump({&browser}, [&] { return browser.Ready; });
        browser.Client.JoinLobby();
        Pump({&browser}, [&] { return browser.InLobby; });
        everyone.push_back(&browser);
    }
    for (int round = 0; round < rounds; ++round) {
        const std::string room = "bench-" + std::to_string(round);
        // The name and the cleared times must be in place before the room is created, or a
        // sighting from an earlier round would count for this one.
        watched = room;
        std::fill(seenAt.begin(), seenAt.end(), 0);
        // Still true from the round before; left so, the wait below would end before this room was
        // entered.
        creator.Joined = false;
        const double created = Now();
        if (!creator.Client.CreateRoom(room, {4, true, true, {}, {}})) return Fail(3);
        if (!Pump(everyone, [&] { return creator.Joined; })) return Fail(4);
        // The room need not be on the process the creator connected to, so the directory is asked
        // where it went.
        const int host = hostOf(room);
        if (host < 0) return Fail(7);
        // The next process round: with three of them, host 2 gives process 0.
        const std::size_t other = static_cast<std::size_t>((host + 1) % processes);
        // The join across processes, from a fresh client on another process.
        Peer joiner;
        joiner.Client.Connect(addresses[other]);
        everyone.push_back(&joiner);
        Pump(everyone, [&] { return joiner.Ready; });
        // The clock starts once the joiner is connected, so the time to connect is not part of the
        // join.
        const double asked = Now();
        joiner.Client.JoinRoom(room);
        if (!Pump(everyone, [&] { return joiner.Joined || joiner.Failed; })) return Fail(5);
        // A refused join also ends the wait, but adds no sample.
        if (joiner.Joined) join.push_back((Now() - asked) * 1000);
        // The creator stays in the room until the other lobbies have shown it. The host's own
        // lobby is left out, since only news that crosses processes is measured.
        Pump(everyone, [&] {
            for (int i = 0; i < processes; ++i)
                if (i != host && seenAt[static_cast<std::size_t>(i)] == 0) return false;
            return true;
        });
        // A lobby that never showed the room within the wait adds no sample. The times run from
        // just before CreateRoom, so they include the creation.
        for (int i = 0; i < processes; ++i)
            if (i != host && seenAt[static_cast<std::size_t>(i)] > 0)
                appear.push_back((seenAt[static_cast<std::size_t>(i)] - created) * 1000);
        creator.Client.LeaveRoom();
        // The creator has to be back on the master before it can ask for the next room.
        Pump(everyone, [&] { return creator.Client.State() == ClientState::ConnectedToMaster; });
        // The joiner is destroyed at the end of this round, so its pointer must leave the list
        // first.
        everyone.pop_back();
    }
    // Two clients on two other processes racing for the last seat of a room of two.
    for (int race = 0; race < races; ++race) {
        const std::string room = "race-" + std::to_string(race);
        creator.Joined = false;
        creator.Client.CreateRoom(room, {2, true, true, {}, {}});
        if (!Pump({&creator}, [&] { return creator.Joined; })) return Fail(6);
        const int host = hostOf(room);
        Peer a, b;
        // With three processes and the room on process 1, one client goes to process 2 and the
        // other to process 0.
        a.Client.Connect(addresses[static_cast<std::size_t>((host + 1) % processes)]);
        b.Client.Connect(addresses[static_cast<std::size_t>((host + 2) % processes)]);
        Pump({&a, &b, &creator}, [&] { return a.Ready && b.Ready; });
        // Both requests are made before either client is serviced again, so that they compete. The
        // creator holds one of the two seats, which leaves one to win.
        a.Client.JoinRoom(room);
        b.Client.JoinRoom(room);
        Pump({&a, &b, &creator}, [&] { return (a.Joined || a.Failed) && (b.Joined || b.Failed); });
        // One winner in each race makes raceJoins equal to the number of races; both getting in
        // marks the room as overfilled.
        raceJoins += (a.Joined ? 1 : 0) + (b.Joined ? 1 : 0);
        overfilled += a.Joined && b.Joined ? 1 : 0;
        creator.Client.LeaveRoom();
        Pump({&creator, &a, &b}, [&] { return creator.Client.State() == ClientState::ConnectedToMaster; });
    }
    const double elapsed = Now() - start;
    const long long commands = CommandsProcessed(probe) - commandsBefore;
    // The directory flat out, from one more process of the region: seat reservations (the script) and
    // their release, back to back on one connection.
    RedisDirectorySettings self;
    self.Endpoint = {"127.0.0.1", redisPort, 0};
    self.Self = "127.0.0.1:1";
    self.Log = [](const std::string&) {};
    RedisRoomDirectory directory(self);
    directory.Connect();
    // The room is claimed and published first, so that there is an entry to reserve seats in.
    directory.Claim("flat-out");
    directory.Publish({"flat-out", 0, 255, true, true, false, {}, self.Self});
    long long reservations = 0;
    const double flatStart = Now();
    while (Now() - flatStart < 2) {
        // A new name each time makes every pass a new reservation. Releasing it before the next
        // keeps seats from piling up in the room.
        const std::string seat = "seat" + std::to_string(reservations);
        if (directory.ReserveSeat("flat-out", seat, 5).Result != IRoomDirectory::Seat::Reserved)
            return Fail(8);
        directory.ReleaseSeat("flat-out", seat);
        ++reservations;
    }
    const double flatSeconds = Now() - flatStart;
    StopStarted(); // the servers and Redis: the figures are in
    std::printf("%d processes, Redis on core %d, clients on core %d\n", processes, redisCore, clientCore);
    std::printf("room in another process's lobby after its create: p50 %.1f ms, p99 %.1f ms (%zu rooms; "
                "lobbies hear of changes every 200 ms)\n",
                Percentile(appear, 0.5), Percentile(appear, 0.99), appear.size());
    std::printf("join across processes, request to first message in the room: p50 %.2f ms, p99 %.2f ms, "
                "worst %.2f ms (%zu joins)\n",
                Percentile(join, 0.5), Percentile(join, 0.99), Percentile(join, 1.0), join.size());
    std::printf("last-seat races: %d, seats taken %d, overfilled rooms %d\n", races, raceJoins, overfilled);
    std::printf("directory: %lld Redis commands in %.1f s = %.0f per second\n", commands, elapsed,
                static_cast<double>(commands) / elapsed);
    // A reservation and its release count as two commands: 40000 pairs in 2 s are 20000 pairs and
    // 40000 commands per second, at 50 us a pair.
    std::printf("directory flat out from one connection: %.0f seat reservations + releases per second (%.0f "
                "commands per second, %.1f us per reservation)\n",
                static_cast<double>(reservations) / flatSeconds,
                2 * static_cast<double>(reservations) / flatSeconds,
                1e6 * flatSeconds / static_cast<double>(reservations));
    return overfilled == 0 ? 0 : 3;
}
