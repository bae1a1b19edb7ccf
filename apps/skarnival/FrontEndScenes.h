#pragma once
// The game's scenes beyond the bare tracks: the attention screen, the main menu (window stack, money,
// saved game and game services over a lit plaza with a car on show), each track scene with its race
// effects and countdown, and each mode scene with the race's cameras, looks, controls, HUD and pause menu.
#include "ui/FrontEndScreens.h"

#include <filesystem>
#include <optional>

namespace FrontEndScenes {

inline constexpr const char* AttentionSceneName = "AttentionScene";

// The designer's front-end settings in assets/ui/FrontEnd.json; none (the reason logged) when the file
// is missing or has an unknown or mistyped field.
std::optional<FrontEndScreens::Options> LoadOptions(const std::filesystem::path& file);
std::filesystem::path OptionsFile();

// What the command line asks of every race started from the menus, so a scripted run can play a short
// race from the main menu; unset: the chosen track's own laps and opponents, the player drives.
struct MenuRaceOptions {
    std::optional<int> laps;
    std::optional<int> bots; // more than the track's grid holds: as many as it holds
    bool autoplay = false;   // a computer driver drives the player's car
};

// Registers every scene and the shared templates with the current engine (replacing the bare track and
// mode scenes of the scenery).
void RegisterAll(const FrontEndScreens::Options& options, const MenuRaceOptions& race = {});

} // namespace FrontEndScenes
