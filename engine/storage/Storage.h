#pragma once
// The process's storage: the data folder with its preference store and saved files. It stands for the
// platform's own storage, which is one per process; the game opens it once at start (with the folder of
// `--data-dir`, or the default), tests open it on a folder of their own.
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveFiles.h"

#include <filesystem>
#include <memory>
#include <optional>

class Storage {
public:
    // Opens `folder` (the default data folder when none), creating it when missing. Replaces an open one.
    static void Open(const std::optional<std::filesystem::path>& folder = std::nullopt);
    static bool IsOpen();
    // Reached before Open, they open the default data folder.
    static PreferenceStore& Preferences();
    static const SaveFiles& Files();
    static const std::filesystem::path& Folder();

private:
    struct State {
        std::filesystem::path folder;
        PreferenceStore preferences;
        SaveFiles files;
    };
    static State& Current();
    static std::unique_ptr<State> s_State; // the open data folder, none until opened
};
