#include "ServerOptions.h"

#include <charconv>
#include <functional>
#include <map>

const char* const ServerUsage =
    "Usage: skarnival-server [flags]\n"
    "  --port N                 UDP port (default 5055; 0 picks a free one and prints it)\n"
    "  --bind ADDRESS           address to listen on (default 0.0.0.0, all interfaces)\n"
    "  --region TOKEN           region token this server serves\n"
    "  --max-clients N          connected clients (default 4000)\n"
    "  --max-rooms N            rooms (default 2000)\n"
    "  --max-nickname N         nickname bytes (default 32)\n"
    "  --max-room-name N        room name bytes (default 64)\n"
    "  --max-key N              property key bytes (default 16)\n"
    "  --max-value N            string property value bytes (default 64)\n"
    "  --max-player-properties N  keys per player (default 16)\n"
    "  --max-room-properties N  keys per room (default 16)\n"
    "  --max-room-size N        largest room a client may create (default 16)\n"
    "  --ops-per-second N       reliable messages per client per second (default 60)\n"
    "  --streams-per-second N   stream records per client per second (default 120)\n"
    "  --bad-message-limit N    dropped messages in 10 s before a client is disconnected (default 40)\n"
    "  --client-timeout S       seconds of silence before a client is dropped (default 10)\n"
    "  --app-id ID              application clients must name (default skarnival)\n"
    "  --app-version V          application version clients must name (default 1)\n"
    "  --status-seconds S       seconds between status lines (default 60)\n"
    "  --log-level LEVEL        error, warning or info (default info)\n";

namespace {

template <class T> bool ParseNumber(const std::string& text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseSize(const std::string& text, std::size_t& value) {
    return ParseNumber(text, value);
}

bool ParseSeconds(const std::string& text, double& value) {
    return ParseNumber(text, value) && value > 0 && value < 1e6;
}

} // namespace

bool ParseServerOptions(const std::vector<std::string>& arguments, ServerOptions& options,
                        std::string& error) {
    RoomServerConfig& config = options.Config;
    ServerLimits& limits = config.Limits;
    using Setter = std::function<bool(const std::string&)>;
    const std::map<std::string, Setter> flags = {
        {"--port", [&](const std::string& v) { return ParseNumber(v, config.Port); }},
        {"--bind", [&](const std::string& v) { return !(config.BindAddress = v).empty(); }},
        {"--region", [&](const std::string& v) { return (config.Region = v), true; }},
        {"--max-clients", [&](const std::string& v) { return ParseSize(v, limits.MaxClients); }},
        {"--max-rooms", [&](const std::string& v) { return ParseSize(v, limits.MaxRooms); }},
        {"--max-nickname", [&](const std::string& v) { return ParseSize(v, limits.MaxNicknameBytes); }},
        {"--max-room-name", [&](const std::string& v) { return ParseSize(v, limits.MaxRoomNameBytes); }},
        {"--max-key", [&](const std::string& v) { return ParseSize(v, limits.MaxKeyBytes); }},
        {"--max-value", [&](const std::string& v) { return ParseSize(v, limits.MaxValueBytes); }},
        {"--max-player-properties",
         [&](const std::string& v) { return ParseSize(v, limits.MaxPlayerProperties); }},
        {"--max-room-properties",
         [&](const std::string& v) { return ParseSize(v, limits.MaxRoomProperties); }},
        {"--max-room-size", [&](const std::string& v) { return ParseSize(v, limits.MaxPlayersPerRoom); }},
        {"--ops-per-second",
         [&](const std::string& v) { return ParseSeconds(v, limits.OperationsPerSecond); }},
        {"--streams-per-second",
         [&](const std::string& v) { return ParseSeconds(v, limits.StreamRecordsPerSecond); }},
        {"--bad-message-limit", [&](const std::string& v) { return ParseSize(v, limits.BadMessageLimit); }},
        {"--client-timeout",
         [&](const std::string& v) { return ParseSeconds(v, limits.ClientTimeoutSeconds); }},
        {"--app-id", [&](const std::string& v) { return (config.AppId = v), true; }},
        {"--app-version", [&](const std::string& v) { return (config.AppVersion = v), true; }},
        {"--status-seconds", [&](const std::string& v) { return ParseSeconds(v, options.StatusSeconds); }},
        {"--log-level",
         [&](const std::string& v) {
             if (v == "error")
                 options.ConsoleLevel = LogLevel::Error;
             else if (v == "warning")
                 options.ConsoleLevel = LogLevel::Warning;
             else if (v == "info")
                 options.ConsoleLevel = LogLevel::Log;
             else
                 return false;
             return true;
         }},
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--help" || flag == "-h") {
            options.ShowHelp = true;
            continue;
        }
        auto found = flags.find(flag);
        if (found == flags.end()) {
            error = "unknown flag " + flag;
            return false;
        }
        if (i + 1 >= arguments.size() || !found->second(arguments[i + 1])) {
            error = "bad or missing value for " + flag;
            return false;
        }
        ++i;
    }
    error = limits.Validate();
    if (!error.empty()) error = "limits out of range: " + error;
    return error.empty();
}
