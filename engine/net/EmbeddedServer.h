#pragma once
// The room server inside the game, on a thread of its own: the default for local and network play
// when no server is configured. It listens on loopback only, unless the player hosts for the local
// network. The game still reaches it through RoomClient, like any other server.
#include "engine/net/Enet.h"
#include "engine/net/RoomClient.h"
#include "engine/net/RoomServer.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

class EmbeddedServer {
public:
    EmbeddedServer() = default;
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // Starts listening on `port` (0: any free one); `forLocalNetwork` listens on every interface.
    // False with `error` set when the port is taken or the server cannot start.
    bool Start(std::uint16_t port, bool forLocalNetwork, std::string& error, const AppSettings& app = {});
    void Stop();
    bool Running() const { return m_Server != nullptr; }
    // Where a client on this machine reaches it.
    ServerAddress LocalAddress() const { return {"127.0.0.1", m_Port}; }
    const std::string& BindAddress() const { return m_Bind; }

private:
    std::unique_ptr<RoomServer> m_Server;
    std::thread m_Thread;
    std::atomic<bool> m_Stop{false};
    std::uint16_t m_Port = 0;
    std::string m_Bind;
};
