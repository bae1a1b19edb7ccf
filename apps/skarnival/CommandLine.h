#pragma once
// The game's command-line flags: the table that --help prints and the parser that checks them.
#include <map>
#include <optional>
#include <string>
#include <vector>

struct FlagInfo {
    std::string Name;     // e.g. "--assets"
    std::string Argument; // name of its value, e.g. "DIR"; empty for a switch
    std::string Help;     // one line for --help
};

// Every flag the game understands; add a row here when adding a flag.
const std::vector<FlagInfo>& KnownFlags();

class CommandLine {
public:
    // Parses argv ("--flag value" or "--flag=value"); on an unknown flag, a missing or empty value, or a
    // value given to a switch returns none and sets `error`.
    static std::optional<CommandLine> Parse(int argc, const char* const* argv, std::string& error);

    bool Has(const std::string& flag) const { return m_Values.contains(flag); }
    // The value given with a flag, or empty.
    std::string Value(const std::string& flag) const;
    // Sets a flag as if it had been given (a default the game chose for the player).
    void Set(const std::string& flag, std::string value) { m_Values[flag] = std::move(value); }

private:
    std::map<std::string, std::string> m_Values; // flag -> value ("" for switches)
};
