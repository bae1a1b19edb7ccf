/*
 * Holds the process's storage in one static pointer, which is filled on first use if nothing
 * opened it before.
 */
#include "engine/storage/Storage.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

std::unique_ptr<Storage::State> Storage::s_State;

void Storage::Open(const std::optional<std::filesystem::path>& folder) {
    std::filesystem::path path = DataFolder::Resolve(folder);
    // An unusable folder still gives a working game; every write to it fails and is logged.
    DataFolder::Prepare(path);
    // The new state is built in full before the old one is destroyed. References handed out
    // earlier by Preferences, Files or Folder die with the old state.
    s_State.reset(new State{path, PreferenceStore(path), SaveFiles(path)});
    Log::Info("Data folder: " + path.string());
}

bool Storage::IsOpen() {
    return s_State != nullptr;
}

Storage::State& Storage::Current() {
    if (!s_State) Open();
    return *s_State;
}

PreferenceStore& Storage::Preferences() {
    return Current().preferences;
}
const SaveFiles& Storage::Files() {
    return Current().files;
}
const std::filesystem::path& Storage::Folder() {
    return Current().folder;
}
