/*
 * Turns the server's command line into a ServerOptions and fetches the secret that signs redirect
 * tickets. ParseServerOptions looks each flag up in a table of setters, which write straight into
 * the caller's options, and checks the limits as a whole once the last flag is read.
 * LoadTicketSecret is a separate, later step: it needs the file name that parsing stored, and main
 * calls it only when a directory was given. Both report failure through an error text that the
 * caller prints.
 */
#include "ServerOptions.h"

#include "engine/net/Enet.h"
#include "engine/net/RedisConnection.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

// Each default named here is plain text, not taken from the fields that hold it, so a changed
// default or a new flag has to be written here as well as in the code.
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
    "  --log-level LEVEL        error, warning or info (default info)\n"
    "  --directory redis://HOST:PORT[/DB]  share the room directory of a region of several processes\n"
    "  --public-address HOST:PORT  where clients reach this process (default 127.0.0.1 and the port)\n"
    "  --liveness-seconds S     a process silent this long leaves the region (default 3)\n"
    "  --ticket-secret-file PATH  the region's shared secret for redirect tickets (else the\n"
    "                           SKARNIVAL_TICKET_SECRET environment variable); needed with --directory\n";

namespace {

// The whole text must be the number: for "12x" from_chars stops at the x, so end is not the end of
// the text and the result is false. Empty text, a leading space or plus sign, and a number too
// large for T fail too. After a false result value may still have been overwritten, as "12x"
// leaves 12 in it.
template <class T> bool ParseNumber(const std::string& text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The type is unsigned, so from_chars refuses "-1" instead of wrapping it round to a huge count.
// Zero passes here; ranges are left to limits.Validate.
bool ParseSize(const std::string& text, std::size_t& value) {
    return ParseNumber(text, value);
}

// Also used for the per-second rates. 0.5 passes, while 0 and 1000000 do not. The two comparisons
// also turn away "nan" and "inf", which from_chars reads as numbers. StatusSeconds is later a
// divisor, so it must stay above zero.
bool ParseSeconds(const std::string& text, double& value) {
    return ParseNumber(text, value) && value > 0 && value < 1e6;
}

} // namespace

// Options are filled in as the flags are read, so after a false result they may hold the values of
// the flags before the bad one. A flag given twice keeps its last value.
bool ParseServerOptions(const std::vector<std::string>& arguments, ServerOptions& options,
                        std::string& error) {
    RoomServerConfig& config = options.Config;
    ServerLimits& limits = config.Limits;
    using Setter = std::function<bool(const std::string&)>;
    // A setter returns whether it accepts the value, and the loop below turns false into the error
    // message. The lambdas hold references to options and its parts, so the table must not outlive
    // this call.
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
        {"--directory",
         [&](const std::string& v) {
             // The URL is checked before it is stored, so a bad one leaves Directory as it was.
             // The text is kept rather than the parsed result; main parses it again and
             // dereferences the result without a test, relying on this check.
             return ParseRedisUrl(v).has_value() && !(options.Directory = v).empty();
         }},
        {"--public-address",
         [&](const std::string& v) {
             // Clients are sent to this address, so a port of 0, which --port allows, is refused
             // here.
             const auto address = ParseServerAddress(v, 0);
             return address && address->Port != 0 && !(options.PublicAddress = v).empty();
         }},
        {"--liveness-seconds",
         [&](const std::string& v) { return ParseSeconds(v, options.LivenessSeconds); }},
        {"--ticket-secret-file",
         [&](const std::string& v) { return !(options.TicketSecretFile = v).empty(); }},
        {"--status-seconds", [&](const std::string& v) { return ParseSeconds(v, options.StatusSeconds); }},
        {"--log-level",
         [&](const std::string& v) {
             // The names must match exactly, in lower case; "Info" ends as a bad value.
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
        // Help takes no value, so only the loop's own step moves on. Reading continues, and a bad
        // flag after --help still makes the parse fail.
        if (flag == "--help" || flag == "-h") {
            options.ShowHelp = true;
            continue;
        }
        // The argument is looked up whole, so "--port=7000" is an unknown flag here; the value has
        // to be the next argument.
        auto found = flags.find(flag);
        if (found == flags.end()) {
            error = "unknown flag " + flag;
            return false;
        }
        // The bounds test comes first, so the setter never gets an argument past the end.
        if (i + 1 >= arguments.size() || !found->second(arguments[i + 1])) {
            error = "bad or missing value for " + flag;
            return false;
        }
        // Steps over the value just used. With "--port 7000 --region eu", i goes from 0 to 1 here
        // and to 2 in the loop header, which is the next flag.
        ++i;
    }
    // Runs after the last flag, so limits can be given in any order. The assignment also replaces
    // whatever text the caller had in error, and an empty result means success.
    error = limits.Validate();
    if (!error.empty()) error = "limits out of range: " + error;
    return error.empty();
}

// A named file wins over the environment variable, which is then not consulted even if the file
// turns out too short. On success error is left untouched, so a caller that tests it afterwards,
// as main does, must pass it in empty.
std::string LoadTicketSecret(const ServerOptions& options, std::string& error) {
    constexpr std::size_t MinimumBytes = 16;
    std::string secret;
    if (!options.TicketSecretFile.empty()) {
        std::ifstream file(options.TicketSecretFile, std::ios::binary);
        if (!file) {
            error = "cannot read the ticket secret file " + options.TicketSecretFile;
            return {};
        }
        std::ostringstream text;
        // Copies the whole file at once. An empty file leaves the text empty and is caught by the
        // length check below.
        text << file.rdbuf();
        secret = text.str();
        // Editors often end a file with a line break. Dropping it gives processes the same secret
        // whether or not their copy has one; spaces and other bytes are kept.
        while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r'))
            secret.pop_back();
    } else if (const char* value = std::getenv("SKARNIVAL_TICKET_SECRET")) {
        secret = value;
    }
    // Counted after the trimming: 15 characters and a newline make a 16-byte file but a 15-byte
    // secret, which fails. An unset variable arrives here as an empty secret and fails the same
    // way.
    if (secret.size() < MinimumBytes) {
        error = "a region needs the shared ticket secret (at least 16 bytes) from --ticket-secret-file or "
                "SKARNIVAL_TICKET_SECRET";
        return {};
    }
    return secret;
}
