#pragma once
// Where the player's files live: an explicit folder (`--data-dir DIR`, tests), else
// "$XDG_DATA_HOME/skarnival", else "~/.local/share/skarnival".
#include <filesystem>
#include <optional>

namespace DataFolder {

// The folder to use; `explicitFolder` wins when given. Creates nothing.
std::filesystem::path Resolve(const std::optional<std::filesystem::path>& explicitFolder = std::nullopt);

// The value of "--data-dir DIR" (or "--data-dir=DIR") on a command line, if any.
std::optional<std::filesystem::path> FromCommandLine(int argc, const char* const* argv);

// Creates the folder when missing (owner-only access) and clears temporaries of dead writers.
// Returns false, logged, when the folder cannot be made.
bool Prepare(const std::filesystem::path& folder);

} // namespace DataFolder
