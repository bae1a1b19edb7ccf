#include "apps/skarnival/CommandLine.h"

const std::vector<FlagInfo>& KnownFlags() {
    static const std::vector<FlagInfo> flags{
        {"--help", "", "print these flags and exit"},
        {"--list", "", "load the balance data without a window, print modes, tracks and cars, and exit"},
        {"--assets", "DIR", "read the balance data from DIR instead of the game's assets folder"},
        {"--car-report", "[CAR]", "drive every car (or CAR) through the standard manoeuvres, print a table, exit"},
    };
    return flags;
}

std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const FlagInfo* info = nullptr;
        for (const FlagInfo& flag : KnownFlags())
            if (flag.Name == arg) info = &flag;
        if (!info) {
            error = "unknown argument \"" + arg + "\" (see --help)";
            return std::nullopt;
        }
        std::string value;
        bool optional = info->Argument.starts_with("[");
        if (optional) {
            // An optional value is the next argument unless that is a flag.
            if (i + 1 < argc && !std::string(argv[i + 1]).starts_with("--")) value = argv[++i];
        } else if (!info->Argument.empty()) {
            if (i + 1 >= argc) {
                error = arg + " needs a value: " + arg + " " + info->Argument;
                return std::nullopt;
            }
            value = argv[++i];
        }
        line.m_Values[arg] = value;
    }
    return line;
}

std::string CommandLine::Value(const std::string& flag) const {
    auto found = m_Values.find(flag);
    return found == m_Values.end() ? std::string() : found->second;
}
