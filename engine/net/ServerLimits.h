#pragma once
// What one client may do and how much of the server it may use. Each is a server flag; the defaults
// are safe for a public server. Sizes are bytes of UTF-8.
#include <cstddef>
#include <functional>
#include <string>

struct ServerLimits {
    std::size_t MaxClients = 4000; // connected clients; one more is told MaxCcuReached
    std::size_t MaxRooms = 2000;   // rooms on this server
    std::size_t MaxNicknameBytes = 32;
    std::size_t MaxRoomNameBytes = 64;
    std::size_t MaxKeyBytes = 16;         // a property key
    std::size_t MaxValueBytes = 64;       // a string property value
    std::size_t MaxPlayerProperties = 16; // keys one player may hold
    std::size_t MaxRoomProperties = 16;   // keys one room may hold
    std::size_t MaxPlayersPerRoom = 16;   // the largest room a client may ask for
    double OperationsPerSecond = 60;      // reliable messages per client (operations, events, calls)
    double StreamRecordsPerSecond = 120;  // view stream records per client
    std::size_t BadMessageLimit = 40;     // dropped messages in BadMessageWindow before a disconnect
    double BadMessageWindowSeconds = 10;
    double ClientTimeoutSeconds = 10; // silence after which the server drops a client
    double LobbyUpdateSeconds = 0.2;  // how often lobbies hear of room changes
    double HelloTimeoutSeconds = 5;   // a connection that never says hello is closed

    // Empty when the limits fit the wire format, else what is wrong with them.
    std::string Validate() const;
};

struct RoomServerConfig {
    std::string BindAddress = "0.0.0.0"; // all interfaces, as servers do; the embedded one uses loopback
    unsigned short Port = 5055;          // 0 picks a free one (tests)
    std::string Region;                  // the region token this process serves
    std::string AppId = "skarnival";     // clients of another application are refused
    std::string AppVersion = "1";        // and so are other versions of it
    std::string HostName = "local"; // this process in the room directory (its public address in a region)
    // Signs the tickets of redirects between a region's processes: all of them share it, and it comes
    // from the operator's setting, never from the code. Unused by a process alone.
    std::string TicketSecret;
    double TicketSeconds = 5; // how long a redirected client has to reach the hosting process
    ServerLimits Limits;
    // Where the server's warnings go; the engine log when empty (a server on its own thread sets one).
    std::function<void(const std::string&)> Warn;
};
