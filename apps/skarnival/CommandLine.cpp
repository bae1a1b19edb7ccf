/*
 * Holds the table of flags and checks a command line against it. The table's Argument text does
 * double duty: it is shown to the user, and its form tells Parse whether a flag takes no value, an
 * optional one or a required one. Parse reads from left to right, stops at the first mistake, and
 * otherwise returns a map from flag to value that Value looks things up in. Values stay text here,
 * so whether one is a number or a known name is not checked in this step.
 */
#include "apps/skarnival/CommandLine.h"

// The list is built on the first call and lives until the program ends, so references to it stay
// valid. An empty Argument makes a switch, one that starts with "[" an optional value, and
// anything else a required value.
const std::vector<FlagInfo>& KnownFlags() {
    static const std::vector<FlagInfo> flags{
        {"--help", "", "print these flags and exit"},
        {"--list", "",
         "check every designer file without a window, print modes, tracks and cars, and exit (1 on a "
         "problem)"},
        {"--assets", "DIR", "read the balance data from DIR instead of the game's assets folder"},
        {"--car-report", "[CAR]",
         "drive every car (or CAR) through the standard manoeuvres, print a table, exit"},
        {"--headless", "",
         "no window, no sound: run the --race as fast as possible, print the standings, exit"},
        {"--online", "", "with --headless: race other game processes through the room service (real time)"},
        {"--server", "HOST:PORT", "the room server of --online (default: the one on this machine)"},
        {"--room", "NAME", "the room --online joins, or creates with --master"},
        {"--master", "", "with --online: create the room on the --race track and start it"},
        {"--players", "N", "with --master: start once N players (this one included) are ready (default 2)"},
        {"--trace", "FILE", "with --online: write where every car was at each server time (benchmarks)"},
        {"--race", "TRACK", "go straight into a race on TRACK (a track name from --list)"},
        {"--car", "CAR", "the player's car for --race (default: the mode's first car)"},
        {"--bots", "N", "number of computer drivers for --race or the menus' races (default: the track's)"},
        {"--laps", "N", "number of laps for --race or the menus' races (default: the track's)"},
        {"--autoplay", "", "a computer driver drives the player's car"},
        {"--seed", "N", "seed of the race's random numbers (same seed, same race)"},
        {"--ads", "finish|skip|fail|none",
         "force the rewarded video's outcome (none: no video is ever ready); default: the house clip"},
        {"--results-json", "FILE", "write the standings of a headless race to FILE as JSON"},
        {"--max-seconds", "S",
         "end a headless race for every car after S seconds of game time (default 1800)"},
        {"--data-dir", "DIR", "keep the player's files in DIR instead of the user's data folder"},
        {"--quality", "LEVEL",
         "graphics quality level of the window race (0 Low, 1 Medium, 2 High), saved as the option"},
        {"--mobile", "",
         "play as on a phone: the mouse is a finger, J/L or Shift+Left/Right tilt the device"},
        {"--screenshot", "FILE", "with --frames N: write frame N of the --race to FILE as PNG"},
        {"--frames", "N",
         "draw N frames of the --race (as fast as possible), then exit; with --bench-frames, the "
         "--screenshot's frame"},
        {"--bench-frames", "N", "draw N frames of an eight-car --race at 1280x720 and print the frame times"},
        {"--play-script", "FILE",
         "replay the timed input of FILE (keys, pad, mouse, finger, screenshot, quit) at 1/60 s a frame"},
    };
    return flags;
}

// The result is returned only if every argument was accepted; a mistake yields none, not a partly
// filled CommandLine.
std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // "--flag=value" is the same as "--flag value", as in the GNU tools.
        std::optional<std::string> attached;
        // Splits at the first equals sign, so "--room=a=b" gives the flag "--room" and the value
        // "a=b". The value must be copied out before resize cuts it off. An argument without
        // leading dashes is left whole.
        if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
            attached = arg.substr(equals + 1);
            arg.resize(equals);
        }
        const FlagInfo* info = nullptr;
        for (const FlagInfo& flag : KnownFlags())
            if (flag.Name == arg) info = &flag;
        // A stray word that no flag took as its value ends here too.
        if (!info) {
            error = "unknown argument \"" + arg + "\" (see --help)";
            return std::nullopt;
        }
        std::string value;
        const bool optional = info->Argument.starts_with("[");
        // Tells "--headless=" from "--headless": attached is set even when the text after the
        // equals sign is empty, so both "--headless=" and "--headless=1" are refused.
        if (info->Argument.empty()) {
            if (attached) {
                error = arg + " takes no value";
                return std::nullopt;
            }
        } else if (attached) {
            value = *attached;
        } else if (optional) {
            // An optional value is the next argument unless that is a flag.
            if (i + 1 < argc && !std::string(argv[i + 1]).starts_with("--")) value = argv[++i];
        } else {
            // Unlike an optional value, a required one is taken as it stands, even with leading
            // dashes, so only the end of the arguments counts as missing.
            if (i + 1 >= argc) {
                error = arg + " needs a value: " + arg + " " + info->Argument;
                return std::nullopt;
            }
            value = argv[++i];
        }
        // An empty value would quietly mean the default (an empty --data-dir, the real data folder).
        if (!optional && !info->Argument.empty() && value.empty()) {
            // Reached by "--data-dir=" and by an empty quoted argument. An optional value may be
            // empty: "--car-report=" means the same as "--car-report" alone.
            error = arg + " needs a value, not an empty one: " + arg + " " + info->Argument;
            return std::nullopt;
        }
        // Switches are stored too, with an empty value, which is what makes Has true for them. A
        // repeated flag keeps its last value.
        line.m_Values[arg] = value;
    }
    return line;
}

// Empty both for a flag that was not given and for one given without a value; Has tells the two
// apart.
std::string CommandLine::Value(const std::string& flag) const {
    auto found = m_Values.find(flag);
    return found == m_Values.end() ? std::string() : found->second;
}
