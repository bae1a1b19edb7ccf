#pragma once
// Launching a race from the command line the way the menus do: the flags shared by every race runner
// (--race TRACK [--car CAR] [--bots N] [--laps N] [--autoplay] [--seed N] [--data-dir DIR]), the track
// and car they name, and the loading of the track scene with its mode scene into an engine. The headless
// runner and the window race both start here.
#include "apps/skarnival/CommandLine.h"

#include <memory>
#include <optional>
#include <string>

class Engine;
namespace GameBalance {
class CarPreset;
class TrackPreset;
} // namespace GameBalance

// A whole-number flag (>= 0): none when the flag is absent; sets `error` when its value is not one.
std::optional<int> WholeNumberFlag(const CommandLine& line, const char* flag, std::string& error);

struct RaceLaunchOptions {
    std::string track;       // track asset name
    std::string car;         // car asset name; empty: the mode's first car
    std::optional<int> bots; // computer drivers; none: the track's
    std::optional<int> laps; // none: the track's
    bool autoplay = false;   // a computer driver drives the player's car
    int seed = 1;            // the race's random numbers
    std::string dataDir;     // the player's files; empty: the user's data folder

    // The race flags of `line`; none (with `error` set) when one is wrong or --race is missing.
    // `track` stands in for --race when the track comes from elsewhere (an online room's).
    static std::optional<RaceLaunchOptions> Read(const CommandLine& line, std::string& error,
                                                 const std::string& track = {});
};

class RaceLaunch {
public:
    // Loads the balance data, finds the track and car, checks that the grid holds the opponents, and then
    // opens the data folder. None (the reason logged) when something is wrong; `exitCode` is then 2 for a
    // wrong name or too many opponents and 1 for broken data.
    static std::unique_ptr<RaceLaunch> Resolve(const RaceLaunchOptions& options, int& exitCode);
    ~RaceLaunch();

    // A copy of `track` (same asset name, mode, prize and lock) raced over `laps` with `bots` opponents.
    // `track` must have a mode.
    static std::shared_ptr<GameBalance::TrackPreset> TrackWithRace(const GameBalance::TrackPreset& track,
                                                                   int laps, int bots);
    // A computer driver takes the wheel of the race's player car (--autoplay); nothing without one.
    static void HandPlayerToComputer();

    // Readies `engine` for the game: physics, the car templates and the track and mode scenes.
    static void InstallGame(Engine& engine);
    // Readies `engine` for this race: InstallGame and the race's seed.
    // Install any render world before this, so the scenes' renderers find it. False when the track's
    // scene is not built into the game.
    bool Install(Engine& engine) const;
    // Hands over the launch parameters and loads the track scene with the mode scene added and the race's
    // effects controller, outside a frame (so it happens at once; a restart calls it again). False when
    // no race was set up.
    // `online`: a networked race, whose cars come from the room service.
    bool LoadScenes(bool online = false) const;

    const RaceLaunchOptions& options() const { return m_Options; }
    const GameBalance::CarPreset& Car() const { return *m_Car; }

private:
    RaceLaunch() = default;

    RaceLaunchOptions m_Options;
    std::shared_ptr<GameBalance::TrackPreset> m_Track; // a copy of the track with the laps and bots asked for
    std::shared_ptr<GameBalance::CarPreset> m_Car;     // the player's car
};
