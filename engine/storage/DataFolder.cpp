/*
 * Chooses where the game keeps its data and gets that folder ready. FromCommandLine can supply the
 * explicit folder, Resolve falls back from it to the environment and at last to the working
 * folder, and Prepare creates the folder and clears old temporaries.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <cstdlib>
#include <string_view>

namespace fs = std::filesystem;

namespace {
constexpr const char* GameFolderName = "skarnival";
constexpr std::string_view DataDirFlag = "--data-dir";

// An environment value is used only when set, non-empty and absolute, as the XDG rules ask.
std::optional<fs::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}
} // namespace

namespace DataFolder {

fs::path Resolve(const std::optional<fs::path>& explicitFolder) {
    // An explicit folder is used as it stands, while the fallbacks add the game's folder name:
    // XDG_DATA_HOME=/data gives /data/skarnival.
    if (explicitFolder && !explicitFolder->empty()) return *explicitFolder;
    if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME")) return *xdg / GameFolderName;
    if (auto home = AbsoluteFromEnvironment("HOME")) return *home / ".local" / "share" / GameFolderName;
    // No home at all (a bare service account): the working folder is the only place left.
    return fs::current_path() / GameFolderName;
}

std::optional<fs::path> FromCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // The first match wins, and a flag with no argument after it is ignored.
        if (arg == DataDirFlag && i + 1 < argc) return fs::path(argv[i + 1]);
        // Checking for the equals sign keeps a longer flag such as --data-dirs from matching.
        // --data-dir= gives an empty path, which Resolve treats as none.
        if (arg.starts_with(DataDirFlag) && arg.size() > DataDirFlag.size() && arg[DataDirFlag.size()] == '=')
            return fs::path(std::string(arg.substr(DataDirFlag.size() + 1)));
    }
    return std::nullopt;
}

bool Prepare(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        fs::create_directories(folder, error);
        if (error) {
            Log::Error("Cannot create the data folder " + folder.string() + ": " + error.message());
            return false;
        }
        // Only a newly created folder is limited to its owner; an existing one keeps its
        // permissions.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    }
    AtomicFile::RemoveStaleTemporaries(folder);
    return true;
}

} // namespace DataFolder
