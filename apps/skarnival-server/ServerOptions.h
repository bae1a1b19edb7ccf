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
};

// Reads the arguments after the program name; false with `error` set on an unknown or bad flag.
bool ParseServerOptions(const std::vector<std::string>& arguments, ServerOptions& options,
                        std::string& error);
extern const char* const ServerUsage;
