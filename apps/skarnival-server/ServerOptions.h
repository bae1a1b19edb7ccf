#pragma once
// The command line of skarnival-server.
#include "engine/core/Log.h"
#include "engine/net/ServerLimits.h"

#include <string>
#include <vector>

struct ServerOptions {
    RoomServerConfig Config;
    LogLevel ConsoleLevel = LogLevel::Log;
    double StatusSeconds = 60; // one status line a minute
    bool ShowHelp = false;
    // A region of several processes: the shared directory, the address clients are sent to
    // ("HOST:PORT"; empty: this machine's loopback and the listening port), how long a silent process
    // counts as alive, and where the ticket secret is read from (else SKARNIVAL_TICKET_SECRET).
    std::string Directory;
    std::string PublicAddress;
    double LivenessSeconds = 3;
    std::string TicketSecretFile;
};

// The secret that signs redirect tickets, from the file or the environment; empty with `error` set when
// there is none or it is too short to be a secret. Its value is never printed.
std::string LoadTicketSecret(const ServerOptions& options, std::string& error);

// Reads the arguments after the program name; false with `error` set on an unknown or bad flag.
bool ParseServerOptions(const std::vector<std::string>& arguments, ServerOptions& options,
                        std::string& error);
extern const char* const ServerUsage;
