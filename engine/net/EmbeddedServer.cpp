/*
 * Runs a RoomServer on its own thread. Start opens it on the caller's thread, so a failure is
 * returned directly, and then the thread polls it until Stop raises the flag, waits and destroys
 * it.
 */
#include "engine/net/EmbeddedServer.h"

#include "engine/net/RoomServer.h"

#include <cstdio>

EmbeddedServer::~EmbeddedServer() {
    Stop();
}

bool EmbeddedServer::Start(std::uint16_t port, bool forLocalNetwork, std::string& error,
                           const AppSettings& app) {
    if (m_Server) {
        error = "already running";
        return false;
    }
    RoomServerConfig config;
    config.BindAddress = m_Bind = forLocalNetwork ? "0.0.0.0" : "127.0.0.1";
    config.Port = port;
    config.HostName = "embedded";
    config.AppId = app.AppId;
    config.AppVersion = app.AppVersion;
    // The engine log belongs to the main thread.
    config.Warn = [](const std::string& warning) {
        std::fprintf(stderr, "room server: %s\n", warning.c_str());
    };
    auto server = std::make_unique<RoomServer>(std::move(config));
    if (!server->Start(error)) return false;
    // Read back from the server, since a requested port of 0 means any free one.
    m_Port = server->Port();
    m_Server = std::move(server);
    // Cleared before the thread exists, or a restart would leave the loop at once.
    m_Stop = false;
    m_Thread = std::thread([this] {
        while (!m_Stop)
            m_Server->Poll(5);
        m_Server->Shutdown();
    });
    return true;
}

void EmbeddedServer::Stop() {
    if (!m_Server) return;
    m_Stop = true;
    // The thread uses m_Server up to the end of Shutdown, so it must finish before the reset.
    if (m_Thread.joinable()) m_Thread.join();
    m_Server.reset();
    m_Port = 0;
}
