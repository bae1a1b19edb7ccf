// Load benchmark of the room service. Starts skarnival-server pinned to one core and worker processes
// pinned to others; each worker simulates clients in rooms of 8, every client owning a car that streams
// the seven-value record at 20 records a second and changing a player property every 3 s. Reports, over
// the measured window: the server's CPU per client, its peak memory, the added latency from a client's
// send to the others' receipt (p50, p99, worst) and the bytes per second per client on the wire.
//   bench_room_server --clients N [--workers W] [--server-core C] [--client-cores a,b,...] [--seconds S]
//                     [--processes P --server-cores a,b,... --redis-core C] [--independent 1]
// With --processes P > 1 the clients are spread over P processes of one region sharing a Redis (started
// here, pinned to its own core): rooms are created where the region places them and joined through
// redirects, as players would. The CPU figure is then the busiest process's.
#include "BenchProcesses.h"
#include "engine/net/RoomClient.h"

#include <sched.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs in two roles from one executable. The parent starts the servers, spawns itself again with
// --worker for each share of the clients, and reads the servers' CPU time at both ends of the
// measured window. A worker drives its SimulatedClients from one epoll loop and prints a single
// line of totals and histogram buckets, which the parent merges into the report. The roles agree
// on the window through absolute times on the steady clock. Latency comes from a stamp that the
// sender puts last in each record and the receiver compares with its own clock.
constexpr int RoomSize = 8;
constexpr double StreamRate = 20;
constexpr double PropertySeconds = 3;
constexpr int BucketMicros = 10;
constexpr int Buckets = 10000; // up to 100 ms; beyond counts in the last one

// On Linux the steady clock is common to the processes of one machine, so a time taken in the
// parent or in one worker can be compared with a time taken in another.
double MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Cut to 31 bits so that it fits a non-negative int32. It wraps about every 2147 s, which the
// reader allows for by masking the difference in the same way.
std::int32_t StampMicros() {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(MonotonicSeconds() * 1e6) & 0x7fffffff);
}

// Fixed buckets let the parent add up the workers' histograms count by count, which finished
// percentiles would not allow. The worst value is kept apart, because the last bucket hides how
// far beyond the range a sample lay.
struct Histogram {
    std::vector<std::uint64_t> Counts = std::vector<std::uint64_t>(Buckets, 0);
    std::int64_t WorstMicros = 0;
    void Add(std::int64_t micros) {
        WorstMicros = std::max(WorstMicros, micros);
        // 2345 us goes to bucket 234. 250000 us would be bucket 25000 and is held to 9999, while
        // WorstMicros still records it in full. A negative value lands in bucket 0.
        Counts[static_cast<std::size_t>(std::clamp<std::int64_t>(micros / BucketMicros, 0, Buckets - 1))]++;
    }
    std::uint64_t Total() const {
        std::uint64_t total = 0;
        for (auto c : Counts)
            total += c;
        return total;
    }
    // Gives milliseconds: it adds up buckets until more than the wanted share has been seen, then
    // answers with the middle of that bucket, so bucket 234 reads as 2.345 ms. If the count never
    // gets past the wanted one, as with no samples, the answer is the end of the range, 100 ms.
    double Percentile(double p) const {
        const std::uint64_t total = Total(),
                            wanted = static_cast<std::uint64_t>(p * static_cast<double>(total));
        std::uint64_t seen = 0;
        for (int i = 0; i < Buckets; ++i)
            if ((seen += Counts[static_cast<std::size_t>(i)]) > wanted)
                return (i + 0.5) * BucketMicros / 1000.0;
        return Buckets * BucketMicros / 1000.0;
    }
};

// One simulated player: its client and its car.
class SimulatedClient : public IRoomCallbacks, public INetworkViewObserver {
public:
    // The histograms are held by reference and shared by all clients of a worker, so they have to
    // outlive the clients.
    SimulatedClient(int index, double measureFrom, double measureTo, Histogram& latency,
                    Histogram& clockError)
        : m_Index(index), m_From(measureFrom), m_To(measureTo), m_Latency(latency), m_ClockError(clockError),
          Client(Settings()) {
        Client.SetNickName("Load " + std::to_string(index));
        Client.AddCallbackTarget(this);
    }
    // Static because it runs in the initialiser list, where it supplies the settings that Client
    // is built with.
    static RoomClientSettings Settings() {
        RoomClientSettings settings;
        settings.SendRate = StreamRate;
        settings.ServerTimeout = 30;
        settings.ConnectTimeout = 30;
        return settings;
    }
    // The index counts across all workers, so names do not clash: clients 0 to 7 share load-0, and
    // 8 to 15 share load-1.
    std::string RoomName() const { return "load-" + std::to_string(m_Index / RoomSize); }
    // The lowest index of each room creates it; the others can only join once that has happened.
    bool Creator() const { return m_Index % RoomSize == 0; }

    void OnConnectedToMaster() override { TryEnter(); }
    // A join may arrive before the creator has made the room. Only the time of the next try is
    // noted here; Tick makes it, 100 ms later at the earliest.
    void OnJoinRoomFailed(int, const std::string&) override { m_RetryAt = MonotonicSeconds() + 0.1; }
    void OnJoinedRoom() override { Client.Instantiate("SportCar"); }
    // This object is attached to each view it is told of, so it holds both the writing and the
    // reading side of the stream.
    void OnInstantiate(const NetworkViewInfo& view) override { Client.AttachView(view.ViewId, this); }
    void OnDisconnected(DisconnectCause cause) override {
        // Goes to stderr, because stdout carries the result line that the parent parses.
        std::fprintf(stderr, "client %d disconnected: %s\n", m_Index,
                     std::string(DisconnectCauseName(cause)).c_str());
    }

    // The order matters to the reader: the stamp must stay the last item, since OnSerializeRead
    // takes it from the back. The position is made from the clock, so it moves on as a driving
    // car's would.
    void OnSerializeWrite(ViewStream& stream) override {
        const float t = static_cast<float>(MonotonicSeconds());
        stream.SendNext(Vector3(t, 0.5f, -t));
        stream.SendNext(Quaternion(0, 0.2f, 0, 0.98f));
        stream.SendNext(Vector3(20, 0, 3));
        stream.SendNext(0.4f);
        stream.SendNext(0.1f);
        stream.SendNext(1.0f);
        stream.SendNext(false);
        stream.SendNext(static_cast<int>(StampMicros())); // for the benchmark only: when it was written
    }
    void OnSerializeRead(ViewStream& stream, double sentServerTime) override {
        const auto& items = stream.Items();
        // Null when the record is empty or its last item is not an int32; such a record is not
        // counted.
        const auto* stamp = items.empty() ? nullptr : std::get_if<std::int32_t>(&items.back());
        const double now = MonotonicSeconds();
        // The time of receipt decides whether a record belongs to the window, not the time of
        // sending.
        if (!stamp || now < m_From || now > m_To) return;
        // The mask undoes a wrap of the stamp: sent at 2147483640 and read at 10, the lag comes
        // out as 18 us.
        std::int64_t micros = (static_cast<std::int64_t>(StampMicros()) - *stamp) & 0x7fffffff;
        m_Latency.Add(micros);
        // Both ends share this machine's clock: the synchronised server clocks of sender and receiver
        // should measure the same lag; the difference is the clock's error.
        const double byServerClock = Client.ServerTime() - sentServerTime;
        // The absolute value, as either clock may be ahead: a lag of 2.5 ms by the server clock
        // against 2300 us by the stamps is an error of 200 us.
        m_ClockError.Add(
            static_cast<std::int64_t>(std::abs(byServerClock * 1e6 - static_cast<double>(micros))));
    }
    void OnRemoteCall(std::string_view, std::span<const float>, int) override {}

    // Called by RunWorker about every 5 ms, so the retry and the property change are only as exact
    // as that.
    void Tick(double now) {
        if (m_RetryAt > 0 && now >= m_RetryAt) {
            // Cleared before trying, so that a new failure can set the next time without being
            // overwritten.
            m_RetryAt = 0;
            TryEnter();
        }
        // m_NextProperty starts at 0, so the first property goes out on the first tick inside the
        // room.
        if (Client.InRoom() && now >= m_NextProperty) {
            m_NextProperty = now + PropertySeconds;
            Client.SetPlayerProperties(Client.LocalActor(),
                                       {{"pt", static_cast<std::int32_t>(m_Index % 90)}});
        }
    }

private:
    // Shared by the first attempt, on reaching the master, and by the retries from Tick.
    void TryEnter() {
        if (Creator())
            Client.CreateRoom(RoomName(), {RoomSize, true, true, {{"tn", std::string("Downtown")}}, {"tn"}});
        else
            Client.JoinRoom(RoomName());
    }
    int m_Index;
    double m_From, m_To;
    Histogram& m_Latency;
    Histogram& m_ClockError;
    // 0 means that no retry is due.
    double m_RetryAt = 0;
    double m_NextProperty = 0;

public:
    // Declared after the fields above, so it is built last and destroyed first; the fields its
    // callbacks use exist throughout its life.
    RoomClient Client;
};

// Each room's players start on one of `servers`, by room number, so every process sees every worker's
// traffic whether or not the processes share a directory.
int RunWorker(const std::vector<ServerAddress>& servers, int first, int count, double from, double to) {
    // Declared before the clients, which keep references to both, and so destroyed after them.
    Histogram latency, clockError;
    std::vector<std::unique_ptr<SimulatedClient>> clients;
    std::vector<int> sockets;
    const int epoll = epoll_create1(0);
    // A client handed over to another process has a new socket: watch that one instead.
    // The number alone does not tell: the new socket may reuse the old one's, so while a client connects
    // it is added again (the old registration went with the closed socket).
    auto watchSocket = [&](int i) {
        const RoomClient& client = clients[static_cast<std::size_t>(i)]->Client;
        const int socket = client.NativeSocket();
        const bool connecting =
            client.State() == ClientState::Connecting || client.State() == ClientState::Authenticating;
        // A negative number means there is no socket to watch. While a client connects, the add is
        // repeated on each call; for a socket already in the set it fails with an error that can
        // be ignored.
        if ((socket == sockets[static_cast<std::size_t>(i)] && !connecting) || socket < 0) return;
        sockets[static_cast<std::size_t>(i)] = socket;
        epoll_event watch{};
        watch.events = EPOLLIN;
        // The event carries the client's index rather than the socket, so the loop finds the
        // client directly, even after its socket has changed.
        watch.data.u32 = static_cast<std::uint32_t>(i);
        epoll_ctl(epoll, EPOLL_CTL_ADD, socket, &watch);
    };
    for (int i = 0; i < count; ++i) {
        clients.push_back(std::make_unique<SimulatedClient>(first + i, from, to, latency, clockError));
        sockets.push_back(-1);
        // Chosen by room, not by client, so a room's creator and joiners begin on the same
        // process: with three servers, clients 32 to 39 form room 4 and go to server 1.
        clients.back()->Client.Connect(
            servers[static_cast<std::size_t>((first + i) / RoomSize) % servers.size()]);
        watchSocket(i);
        clients.back()->Client.Service();
    }
    std::array<epoll_event, 256> ready;
    double nextTick = 0;
    RoomClient::TransportTotals startTotals{}, endTotals{};
    bool started = false, ended = false;
    // Goes on for half a second beyond the window, which leaves time for a pass that takes the end
    // totals.
    while (MonotonicSeconds() < to + 0.5) {
        // Waits 1 ms at most, so a quiet network does not hold up the 5 ms tick.
        const int n = epoll_wait(epoll, ready.data(), static_cast<int>(ready.size()), 1);
        for (int i = 0; i < n; ++i) {
            const auto index = ready[static_cast<std::size_t>(i)].data.u32;
            // Clients with incoming data are serviced at once. Left to the tick, their records
            // could wait up to 5 ms and the latency would include that wait.
            clients[index]->Client.Service();
            watchSocket(static_cast<int>(index));
        }
        const double now = MonotonicSeconds();
        if (now >= nextTick) { // sends, pings and timers for everyone, every 5 ms
            nextTick = now + 0.005;
            for (int i = 0; i < count; ++i) {
                clients[static_cast<std::size_t>(i)]->Tick(now);
                clients[static_cast<std::size_t>(i)]->Client.Service();
                watchSocket(i);
            }
        }
        auto totals = [&] {
            RoomClient::TransportTotals sum;
            for (auto& client : clients) {
                auto t = client->Client.Transport();
                sum.BytesSent += t.BytesSent, sum.BytesReceived += t.BytesReceived;
                sum.DatagramsSent += t.DatagramsSent, sum.DatagramsReceived += t.DatagramsReceived;
            }
            return sum;
        };
        // The totals are taken once at each edge of the window, and only their difference is
        // printed, so the traffic of connecting and joining stays out.
        if (!started && now >= from) started = true, startTotals = totals();
        if (!ended && now >= to) ended = true, endTotals = totals();
    }
    int inRoom = 0;
    for (auto& client : clients)
        inRoom += client->Client.InRoom() ? 1 : 0;
    // The parent reads these fields by position, so their order must match the extraction in main:
    // clients in a room, bytes sent and received, datagrams sent and received, worst latency,
    // worst clock error.
    std::printf("worker %d %llu %llu %llu %llu %lld %lld", inRoom,
                static_cast<unsigned long long>(endTotals.BytesSent - startTotals.BytesSent),
                static_cast<unsigned long long>(endTotals.BytesReceived - startTotals.BytesReceived),
                static_cast<unsigned long long>(endTotals.DatagramsSent - startTotals.DatagramsSent),
                static_cast<unsigned long long>(endTotals.DatagramsReceived - startTotals.DatagramsReceived),
                static_cast<long long>(latency.WorstMicros), static_cast<long long>(clockError.WorstMicros));
    // Only filled buckets are printed, each as tag, index and count: L234:17 means 17 latencies in
    // bucket 234, and C marks the clock error.
    for (const auto& [tag, histogram] : {std::pair{'L', &latency}, std::pair{'C', &clockError}})
        for (int i = 0; i < Buckets; ++i)
            if (histogram->Counts[static_cast<std::size_t>(i)])
                std::printf(" %c%d:%llu", tag, i,
                            static_cast<unsigned long long>(histogram->Counts[static_cast<std::size_t>(i)]));
    std::printf("\n");
    for (auto& client : clients)
        client->Client.Disconnect();
    return 0;
}

// utime + stime of a process, in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The second field is the command name in parentheses, which may itself hold spaces. Starting
    // two characters after the last closing parenthesis makes field 3 the first word read.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    // The fields are in clock ticks: with 100 ticks a second, 250 of user and 50 of system time
    // make 3 s.
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// VmHWM is the highest resident size so far. The text keeps its leading blanks and its unit, so
// the report prints it straight after the colon. The process must not have been reaped yet, as its
// /proc entry goes with it.
std::string PeakMemory(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return line.substr(6);
    return "?";
}

} // namespace

int main(int argc, char** argv) {
    int clients = 100, workers = 4, serverCore = 14, processes = 1, redisCore = 9;
    bool independent = false;
    std::vector<int> serverCores;
    std::vector<int> clientCores = {10, 11, 12, 13};
    double seconds = 10;
    // Filled only by --worker, and so the mark of the worker role.
    std::string workerServer;
    int workerFirst = 0, workerCount = 0;
    double workerFrom = 0, workerTo = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--clients")
            clients = std::stoi(value);
        else if (flag == "--workers")
            workers = std::stoi(value);
        else if (flag == "--server-core")
            serverCore = std::stoi(value);
        else if (flag == "--processes")
            processes = std::max(1, std::stoi(value));
        else if (flag == "--independent") // the same processes without a shared directory, to compare
            independent = value == "1";
        else if (flag == "--redis-core")
            redisCore = std::stoi(value);
        else if (flag == "--server-cores") {
            std::istringstream list(value);
            for (std::string core; std::getline(list, core, ',');)
                serverCores.push_back(std::stoi(core));
        } else if (flag == "--seconds")
            seconds = std::stod(value);
        else if (flag == "--client-cores") {
            clientCores.clear();
            std::istringstream list(value);
            for (std::string core; std::getline(list, core, ',');)
                clientCores.push_back(std::stoi(core));
        } else if (flag == "--worker")
            workerServer = value;
        else if (flag == "--first")
            workerFirst = std::stoi(value);
        else if (flag == "--count")
            workerCount = std::stoi(value);
        else if (flag == "--from")
            workerFrom = std::stod(value);
        else if (flag == "--to")
            workerTo = std::stod(value);
    }
    // A worker leaves here, before the code that starts servers. Addresses that do not parse are
    // passed over; with none left the exit code is 2.
    if (!workerServer.empty()) {
        std::vector<ServerAddress> servers;
        std::istringstream list(workerServer);
        for (std::string one; std::getline(list, one, ',');)
            if (auto address = ParseServerAddress(one)) servers.push_back(*address);
        return servers.empty() ? 2 : RunWorker(servers, workerFirst, workerCount, workerFrom, workerTo);
    }

    // A single client would have nobody to receive its records, and there would be no latency to
    // measure.
    clients = std::max(2, clients);
    // --server-core counts only when no list of cores was given.
    if (serverCores.empty()) serverCores.push_back(serverCore);
    std::vector<std::string> regionFlags;
    Child redis;
    // Without a shared directory regionFlags stays empty, and the code below tests that to tell
    // whether there is a Redis to ask.
    if (processes > 1 && !independent) {
        const std::string redisPort = std::to_string(FreeTcpPort());
        redis = Spawn({"/usr/bin/redis-server", "--port", redisPort, "--bind", "127.0.0.1", "--save", "",
                       "--appendonly", "no", "--logfile", "/dev/null"},
                      redisCore);
        // Gives Redis time to start listening before the servers look for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Made up for this run; a real region reads its secret from a file every process shares.
        const std::string secret =
            "bench-secret-" + std::to_string(getpid()) + "-" + std::to_string(MonotonicSeconds());
        setenv("SKARNIVAL_TICKET_SECRET", secret.c_str(), 1);
        regionFlags = {"--directory", "redis://127.0.0.1:" + redisPort};
    }
    std::vector<Child> servers;
    std::vector<std::string> addresses;
    for (int p = 0; p < processes; ++p) {
        // Each process may take the whole load and 16 more, so the limit holds however the rooms
        // are spread. Port 0 leaves the choice to the system, and the port is read back from the
        // first line of output.
        std::vector<std::string> words = {SKARNIVAL_SERVER,
                                          "--bind",
                                          "127.0.0.1",
                                          "--port",
                                          "0",
                                          "--log-level",
                                          "error",
                                          "--max-clients",
                                          std::to_string(clients + 16),
                                          "--status-seconds",
                                          "100000"};
        words.insert(words.end(), regionFlags.begin(), regionFlags.end());
        servers.push_back(Spawn(words, serverCores[static_cast<std::size_t>(p) % serverCores.size()]));
        char line[512];
        if (!servers.back().Output || !std::fgets(line, sizeof line, servers.back().Output)) {
            for (const Child& started : servers) // leave nothing running behind a failed start
                if (started.Pid > 0) kill(started.Pid, SIGTERM), waitpid(started.Pid, nullptr, 0);
            if (redis.Pid > 0) kill(redis.Pid, SIGTERM), waitpid(redis.Pid, nullptr, 0);
            return 1;
        }
        const char* port = std::strrchr(line, ':');
        addresses.push_back("127.0.0.1:" + std::to_string(std::atoi(port ? port + 1 : "0")));
    }
    if (!regionFlags.empty()) std::this_thread::sleep_for(std::chrono::seconds(4)); // all alive, loads known

    // Joining takes a moment for thousands of clients; measure after everyone has settled.
    const double rampSeconds = 3 + clients / 400.0;
    // Fixed before the workers are spawned, so that they are all given the same window.
    const double from = MonotonicSeconds() + rampSeconds, to = from + seconds;
    // Rounded up: 100 clients need 13 rooms, the last with 4 players.
    const int rooms = (clients + RoomSize - 1) / RoomSize; // the last one may have fewer players
    std::string allAddresses;
    for (const std::string& address : addresses)
        allAddresses += (allAddresses.empty() ? "" : ",") + address;
    std::vector<Child> children;
    for (int w = 0, firstRoom = 0; w < workers; ++w) {
        // Rooms are dealt out whole, so a room's creator and joiners share a worker. 13 rooms over
        // 4 workers make 4, 3, 3 and 3; with 100 clients the workers start at 0, 32, 56 and 80,
        // and the last has 20.
        const int roomCount = rooms / workers + (w < rooms % workers ? 1 : 0);
        const int first = firstRoom * RoomSize,
                  count = std::min(clients, (firstRoom + roomCount) * RoomSize) - first;
        firstRoom += roomCount;
        // With more workers than rooms, the spare ones get no clients and are not started.
        if (count <= 0) continue;
        children.push_back(
            Spawn({argv[0], "--worker", allAddresses, "--first", std::to_string(first), "--count",
                   std::to_string(count), "--from", std::to_string(from), "--to", std::to_string(to)},
                  clientCores[static_cast<std::size_t>(w) % clientCores.size()]));
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(from - MonotonicSeconds()));
    RedisConnection directory; // its commands per second while the region serves the load
    long long commandsStart = 0;
    if (!regionFlags.empty()) {
        std::string error;
        directory.Open(*ParseRedisUrl(regionFlags[1]), 1, error);
        commandsStart = CommandsProcessed(directory);
    }
    // Read as the window opens, so the CPU time of starting up and of the joins is left out.
    std::vector<double> cpuStart;
    for (const Child& server : servers)
        cpuStart.push_back(CpuSeconds(server.Pid));
    std::this_thread::sleep_for(std::chrono::duration<double>(to - MonotonicSeconds()));
    const long long commands = regionFlags.empty() ? 0 : CommandsProcessed(directory) - commandsStart;
    double cpuUsed = 0, cpuTotal = 0; // the busiest process's, and all of them
    std::string peak, perProcess;
    for (std::size_t p = 0; p < servers.size(); ++p) {
        const double used = CpuSeconds(servers[p].Pid) - cpuStart[p];
        cpuTotal += used;
        perProcess += (p ? ", " : "") + std::to_string(static_cast<int>(100 * used / seconds + 0.5)) + " %";
        // Using >= lets even a process with no measured CPU time fill in peak. The memory is read
        // here because the servers are still running.
        if (used >= cpuUsed) cpuUsed = used, peak = PeakMemory(servers[p].Pid);
    }

    Histogram latency, clockError;
    unsigned long long sent = 0, received = 0, datagramsSent = 0, datagramsReceived = 0;
    int inRoom = 0;
    for (Child& child : children) {
        std::string text;
        char buffer[65536];
        // Read to the end before waiting for the child: a worker whose pipe is full could not
        // finish printing, and so would never exit. A line longer than the buffer is pieced
        // together in text.
        while (std::fgets(buffer, sizeof buffer, child.Output))
            text += buffer;
        waitpid(child.Pid, nullptr, 0);
        std::istringstream fields(text);
        std::string word;
        int joined = 0;
        unsigned long long s = 0, r = 0, ds = 0, dr = 0;
        long long worst = 0, worstClock = 0;
        fields >> word >> joined >> s >> r >> ds >> dr >> worst >> worstClock;
        inRoom += joined, sent += s, received += r, datagramsSent += ds, datagramsReceived += dr;
        // Worst values merge by taking the larger one, while bucket counts add up.
        latency.WorstMicros = std::max<std::int64_t>(latency.WorstMicros, worst);
        clockError.WorstMicros = std::max<std::int64_t>(clockError.WorstMicros, worstClock);
        for (std::string pair; fields >> pair;) {
            const auto colon = pair.find(':');
            Histogram& into = pair[0] == 'C' ? clockError : latency;
            // For L234:17 this adds 17 to bucket 234; the index lies between the tag and the
            // colon.
            into.Counts[std::stoul(pair.substr(1, colon - 1))] += std::stoull(pair.substr(colon + 1));
        }
    }
    // The workers have exited by now. The servers stop before Redis, so none loses its directory
    // while still running.
    for (const Child& server : servers) {
        kill(server.Pid, SIGTERM);
        waitpid(server.Pid, nullptr, 0);
    }
    if (redis.Pid) {
        kill(redis.Pid, SIGTERM);
        waitpid(redis.Pid, nullptr, 0);
    }

    // 20 bytes of IPv4 header and 8 of UDP for each datagram, which the byte totals are taken not
    // to include.
    constexpr double UdpIpHeader = 28;
    const double wirePerClient = (static_cast<double>(sent + received) +
                                  UdpIpHeader * static_cast<double>(datagramsSent + datagramsReceived)) /
                                 seconds / clients;
    std::printf("clients %d (in rooms %d) in rooms of %d, %zu worker processes, %.0f s measured\n", clients,
                inRoom, RoomSize, children.size(), seconds);
    // For example, 0.5 s of CPU over a 10 s window with 100 clients is 5 % of a core, 500 us per
    // client per second and 0.05 % of a core per client.
    std::printf(
        "server CPU: %.1f %% of one core, %.2f us per client per second (%.4f %% of a core per client)\n",
        100 * cpuUsed / seconds, 1e6 * cpuUsed / seconds / clients, 100 * cpuUsed / seconds / clients);
    if (processes > 1)
        std::printf(
            "%d processes sharing one Redis: CPU per process %s of one core, %.1f %% in all; the figure "
            "above is the busiest one's\n",
            processes, perProcess.c_str(), 100 * cpuTotal / seconds);
    if (!regionFlags.empty())
        std::printf("directory: %.0f Redis commands per second during the window\n",
                    static_cast<double>(commands) / seconds);
    std::printf("server peak memory:%s\n", peak.c_str());
    std::printf("added latency send -> receipt over %llu records: p50 %.2f ms, p99 %.2f ms, worst %.2f ms\n",
                static_cast<unsigned long long>(latency.Total()), latency.Percentile(0.5),
                latency.Percentile(0.99), latency.WorstMicros / 1000.0);
    std::printf(
        "server clock agreement between sender and receiver: p50 %.3f ms, p99 %.3f ms, worst %.3f ms\n",
        clockError.Percentile(0.5), clockError.Percentile(0.99), clockError.WorstMicros / 1000.0);
    std::printf("wire per client (both directions, transport and UDP/IP headers included): %.0f bytes/s\n",
                wirePerClient);
    return 0;
}
