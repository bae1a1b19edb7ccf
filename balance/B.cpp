/*
 * Keeps the process-wide balance data behind static accessors. The settings getters go through
 * Settings() and Assets() to LoadError(), which makes the single load attempt and stores the
 * library and error text in the shared state that later calls reuse.
 */
#include "balance/B.h"

#include "balance/GameSettings.h"
#include "balance/Settings.h"
#include "engine/storage/AssetError.h"

namespace {
// The balance data of the process: one owner, filled once.
struct BalanceState {
    std::filesystem::path Folder = SKARNIVAL_DEFAULT_ASSETS_DIR;
    std::unique_ptr<AssetLibrary> Library; // the loaded data with its root "Settings"; none before first use
    bool Attempted = false;
    std::string Error;
};

// The function-local static is built on the first call, so static initializers in other source
// files can use it safely too.
BalanceState& State() {
    static BalanceState state;
    return state;
}
} // namespace

bool B::SetAssetsFolder(const std::filesystem::path& folder) {
    // A failed attempt also fixes the folder, so AssetsFolder() keeps naming the one the stored
    // error came from.
    if (State().Attempted) return false;
    State().Folder = folder;
    return true;
}

std::filesystem::path B::AssetsFolder() {
    return State().Folder;
}

std::string B::LoadError() {
    BalanceState& state = State();
    if (!state.Attempted) {
        state.Attempted = true;
        AssetLibrary::LoadResult result = AssetLibrary::Load(state.Folder);
        state.Library = std::move(result.Library);
        state.Error = std::move(result.Error);
    }
    return state.Error;
}

AssetLibrary& B::Assets() {
    // The dereference below relies on Load returning a library whenever its error text is empty.
    std::string error = LoadError();
    if (!error.empty()) throw AssetError(error);
    return *State().Library;
}

GameBalance::Settings& B::Settings() {
    return Assets().Root();
}

GameBalance::GameSettings& B::GameSettings() {
    return *Settings().GameSettings();
}
GameBalance::GraphicsSettings& B::GraphicsSettings() {
    return *Settings().GraphicsSettings();
}
GameBalance::LayerSettings& B::LayerSettings() {
    return *Settings().LayerSettings();
}
GameBalance::SoundSettings& B::SoundSettings() {
    return *Settings().SoundSettings();
}
GameBalance::ResourcesSettings& B::ResourcesSettings() {
    return *Settings().ResourcesSettings();
}
GameBalance::MultiplayerSettings& B::MultiplayerSettings() {
    return *Settings().MultiplayerSettings();
}
