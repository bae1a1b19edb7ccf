// skarnival-server: the room service of one region. Listens on UDP, prints one status line per
// interval (clients, rooms, packets and bytes per second) and stops cleanly on SIGINT or SIGTERM.
#include "ServerOptions.h"
#include "engine/net/RedisRoomDirectory.h"
#include "engine/net/RoomServer.h"

#include <csignal>
#include <cstdio>

namespace {

// A volatile sig_atomic_t is a type that a signal handler may portably write while the main loop
// reads it.
volatile std::sig_atomic_t g_Stop = 0;

// Does nothing but set the flag, because few library calls are allowed in a handler. The loop in
// main sees it between polls and does the real shutdown there.
void OnSignal(int) {
    g_Stop = 1;
}

// The packet and byte figures are the growth since `before` divided by seconds: 6000 more packets
// over 60 s print as 100. The malformed, over limit and refused counts are printed as the server's
// totals, not as growth. seconds must not be zero.
void PrintStatus(const RoomServer& server, const ServerStats& before, double seconds) {
    const ServerStats& now = server.Stats();
    auto rate = [&](std::uint64_t a, std::uint64_t b) { return static_cast<double>(a - b) / seconds; };
    std::printf("status: clients %zu, rooms %zu, in %.0f packets/s %.0f bytes/s, out %.0f packets/s %.0f "
                "bytes/s, dropped %llu malformed %llu over limit %llu refused\n",
                server.ClientCount(), server.RoomCount(), rate(now.PacketsIn, before.PacketsIn),
                rate(now.BytesIn, before.BytesIn), rate(now.PacketsOut, before.PacketsOut),
                rate(now.BytesOut, before.BytesOut), static_cast<unsigned long long>(now.Malformed),
                static_cast<unsigned long long>(now.OverLimit), static_cast<unsigned long long>(now.Refused));
    // Output to a pipe or file is block buffered, so without the flush a status line could sit
    // unseen for many intervals.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    ServerOptions options;
    std::string error;
    // argv + 1 leaves out the program name. Exit code 2 stands for a bad command line or ticket
    // secret, 1 for a server that could not start.
    if (!ParseServerOptions({argv + 1, argv + argc}, options, error)) {
        std::fprintf(stderr, "skarnival-server: %s\n%s", error.c_str(), ServerUsage);
        return 2;
    }
    if (options.ShowHelp) {
        std::fputs(ServerUsage, stdout);
        return 0;
    }
    Log::SetConsoleLevel(options.ConsoleLevel);
    // The empty braces zero the flags too, so SA_RESTART is off and a signal can interrupt a
    // blocking system call.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    // The secret has to be in Config before the server is constructed from it. Without a directory
    // none is loaded, and a missing one is no error.
    if (!options.Directory.empty()) {
        options.Config.TicketSecret = LoadTicketSecret(options, error);
        if (!error.empty()) {
            std::fprintf(stderr, "skarnival-server: %s\n", error.c_str());
            return 2;
        }
    }
    RoomServer server(options.Config);
    if (!server.Start(error)) {
        std::fprintf(stderr, "skarnival-server: %s\n", error.c_str());
        return 1;
    }
    // The port is asked of the server, not of the options, because with --port 0 it is known only
    // after Start.
    std::printf("skarnival-server listening on %s:%u, region \"%s\"\n", options.Config.BindAddress.c_str(),
                server.Port(), options.Config.Region.c_str());
    std::fflush(stdout);
    if (!options.Directory.empty()) {
        RedisDirectorySettings region;
        region.Endpoint = *ParseRedisUrl(options.Directory);
        region.Region = options.Config.Region;
        region.LivenessSeconds = options.LivenessSeconds;
        const std::string& bind = options.Config.BindAddress;
        // Without a public address the listening address and the real port are used, with loopback
        // in place of the all-interfaces address, which is no destination for a client. This too
        // has to wait for Start.
        region.Self = !options.PublicAddress.empty() ? options.PublicAddress
                                                     : (bind == "0.0.0.0" ? std::string("127.0.0.1") : bind) +
                                                           ":" + std::to_string(server.Port());
        auto directory = std::make_unique<RedisRoomDirectory>(region);
        directory->Connect(); // when Redis is not there yet it says so and keeps trying
        // Ownership passes to the server, so directory is null after this line.
        server.JoinRegion(std::move(directory), region.Self);
        std::printf("skarnival-server: region directory %s, clients sent to %s\n", options.Directory.c_str(),
                    region.Self.c_str());
        std::fflush(stdout);
    }

    // A copy, so it keeps the old counters while the server goes on counting.
    ServerStats last = server.Stats();
    double nextStatus = server.Now() + options.StatusSeconds;
    while (!g_Stop) {
        server.Poll(5);
        if (server.Now() >= nextStatus) {
            PrintStatus(server, last, options.StatusSeconds);
            last = server.Stats();
            // Steps from the planned time, not from now, so small delays do not add up: a line due
            // at 60 and printed at 60.004 is followed by one due at 120.
            nextStatus += options.StatusSeconds;
        }
    }
    server.Shutdown();
    std::printf("skarnival-server stopped\n");
    return 0;
}
