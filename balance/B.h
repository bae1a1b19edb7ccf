#pragma once
// The single entry point to the balance data. The root asset "Settings" and everything it references
// are loaded on first use, once, and never reloaded. The folder they come from can be chosen before
// that first use (the game's --assets flag, tests); by default it is the project's assets/ folder.
#include "balance/AssetLibrary.h"

#include <filesystem>
#include <string>

namespace GameBalance {
class GameSettings;
class GraphicsSettings;
class LayerSettings;
class SoundSettings;
class ResourcesSettings;
class MultiplayerSettings;
} // namespace GameBalance

class B {
public:
    static constexpr float SpeedInHourMultiplier = 3.6f; // m/s to km/h

    // Chooses the asset folder; only before the first use. Returns false (and changes nothing) after.
    static bool SetAssetsFolder(const std::filesystem::path& folder);
    static std::filesystem::path AssetsFolder();

    // The first use: loads the data unless done already, and returns the load error: empty when the data
    // is there. A failed load is not retried; call this at start-up to report the error and stop.
    static std::string LoadError();

    // The root asset's members. They load the data on first use; when it cannot be loaded they throw
    // AssetError with the load error (the build must ship valid data).
    static GameBalance::GameSettings& GameSettings();
    static GameBalance::GraphicsSettings& GraphicsSettings();
    static GameBalance::LayerSettings& LayerSettings();
    static GameBalance::SoundSettings& SoundSettings();
    static GameBalance::ResourcesSettings& ResourcesSettings();
    static GameBalance::MultiplayerSettings& MultiplayerSettings();

    // Every loaded asset by name (cars, tracks, modes), e.g. to find a track by its asset name.
    static AssetLibrary& Assets();

private:
    static GameBalance::Settings& Settings();
};
