#pragma once
// Checks made before a race is launched, so a wrong command line fails at once with the reason instead of
// after a whole race or with an internal error.
#include <filesystem>
#include <optional>
#include <string>

namespace GameBalance {
class TrackPreset;
}

namespace LaunchChecks {

// Computer drivers the track's start grid holds (its slots less the player's); none when its layout
// cannot be read (the scene load reports that).
std::optional<int> GridOpponents(const GameBalance::TrackPreset& track);

// The --bots line of --help: the most computer drivers each track's grid holds, as far as the data says.
std::string OpponentLimitText();

// Why the results could not be written to `file`, in the system's words; empty when they can. Leaves
// no file behind.
std::string ResultsFileProblem(const std::filesystem::path& file);

} // namespace LaunchChecks
