/*
 * Takes a race from command line to loaded scenes in fixed steps. Read turns flags into options,
 * and Resolve checks them against the balance data and keeps the chosen car and a track copy.
 * Install prepares an engine with its seed, physics and scene builders, then LoadScenes builds the
 * race in it. Install must come before LoadScenes, which relies on the registered builders. Each
 * step logs or returns its reason and stops the launch on failure.
 */
#include "apps/skarnival/RaceLaunch.h"

#include "apps/skarnival/LaunchChecks.h"
#include "apps/skarnival/PlayerDataHolder.h"
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "control/DriftAIControl.h"
#include "control/UserControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/Storage.h"
#include "race/GameController.h"
#include "race/WorldLoading.h"
#include "scenery/SceneryScenes.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/CarController.h"
#include "vehicle/FXController.h"
#include "vehicle/effects/RaceEffects.h"

#include <charconv>

// An empty result means either that the flag is absent or that its value is bad; only `error`
// tells them apart. "4x", "-1", an empty value and a number too large for int are all refused.
std::optional<int> WholeNumberFlag(const CommandLine& line, const char* flag, std::string& error) {
    if (!line.Has(flag)) return std::nullopt;
    const std::string text = line.Value(flag);
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size() || value < 0) {
        error = std::string(flag) + " needs a whole number >= 0, not \"" + text + "\"";
        return std::nullopt;
    }
    return value;
}

std::optional<RaceLaunchOptions> RaceLaunchOptions::Read(const CommandLine& line, std::string& error,
                                                         const std::string& track) {
    RaceLaunchOptions options;
    // A track passed by the caller wins over the one on the command line.
    options.track = track.empty() ? line.Value("--race") : track;
    options.car = line.Value("--car");
    options.autoplay = line.Has("--autoplay");
    options.dataDir = line.Value("--data-dir");
    // `error` must arrive empty, because any text in it fails the read below. Reading goes on
    // after a fault and a later one overwrites it, so the last is reported.
    options.bots = WholeNumberFlag(line, "--bots", error);
    options.laps = WholeNumberFlag(line, "--laps", error);
    if (auto seed = WholeNumberFlag(line, "--seed", error)) options.seed = *seed;
    if (options.track.empty()) error = "--race TRACK is required";
    // WholeNumberFlag lets 0 through, which suits --bots but not a race's laps.
    if (options.laps && *options.laps == 0) error = "--laps must be at least 1";
    if (!error.empty()) return std::nullopt;
    return options;
}

RaceLaunch::~RaceLaunch() = default;

// Returns null on failure, with the reason logged and the exit code set: 1 when the balance data
// did not load, 2 when a track, car or opponent count doesn't fit it.
std::unique_ptr<RaceLaunch> RaceLaunch::Resolve(const RaceLaunchOptions& options, int& exitCode) {
    exitCode = 1;
    if (const std::string loadError = B::LoadError(); !loadError.empty()) {
        Log::Error(loadError);
        return nullptr;
    }
    AssetLibrary& assets = B::Assets();
    const auto track = assets.Find<GameBalance::TrackPreset>(options.track);
    exitCode = 2;
    if (!track || !track->RegimeSettings()) {
        Log::Error("No track named \"" + options.track + "\" (see --list)");
        return nullptr;
    }
    GameBalance::RegimeSettings& mode = *track->RegimeSettings();
    std::shared_ptr<GameBalance::CarPreset> car;
    // A named car is looked up among all car assets, so it need not be on the mode's list. With no
    // name the mode's first car is taken.
    if (!options.car.empty())
        car = assets.Find<GameBalance::CarPreset>(options.car);
    else if (!mode.AvailableCars().empty())
        car = std::shared_ptr<GameBalance::CarPreset>(mode.AvailableCars().front().Weak());
    if (!car) {
        Log::Error("No car named \"" + options.car + "\" (see --list)");
        return nullptr;
    }

    // The track's own count is checked as well, so the message below has a wording for each
    // source.
    const int bots = options.bots.value_or(track->AIsCount());
    // With 6 slots the limit is 5: 5 bots pass and 6 are refused. An unreadable layout gives no
    // limit, so the check is skipped.
    if (const std::optional<int> most = LaunchChecks::GridOpponents(*track); most && bots > *most) {
        const std::string asked = options.bots
                                      ? "--bots " + std::to_string(bots) + " is"
                                      : track->AssetName() + "'s " + std::to_string(bots) + " opponents are";
        Log::Error(asked + " more than the grid of " + track->AssetName() + " holds: at most " +
                   std::to_string(*most) + " computer drivers (" + std::to_string(*most + 1) +
                   " slots, one for the player)");
        return nullptr;
    }

    auto launch = std::unique_ptr<RaceLaunch>(new RaceLaunch());
    launch->m_Options = options;
    launch->m_Car = car;
    // The menus hand over the track record itself; laps and opponents given here go into a copy of it.
    launch->m_Track = TrackWithRace(*track, options.laps.value_or(track->LapsCount()), bots);
    // Only a launch that goes ahead touches the player's files.
    if (!options.dataDir.empty()) Storage::Open(std::filesystem::path(options.dataDir));
    exitCode = 0;
    return launch;
}

// The constructor takes no asset name, so it is set afterwards; without that the copy could not be
// identified as this track. The mode is passed as a reference to the library's own object, so it
// is shared, not copied.
std::shared_ptr<GameBalance::TrackPreset> RaceLaunch::TrackWithRace(const GameBalance::TrackPreset& track,
                                                                    int laps, int bots) {
    const GameBalance::RegimeSettings& mode = *track.RegimeSettings();
    auto copy = std::make_shared<GameBalance::TrackPreset>(
        track.TrackName(), track.TrackIcon(), track.SceneName(), track.GameController(), laps, bots,
        AssetRef<GameBalance::RegimeSettings>(
            mode.AssetName(), B::Assets().Find<GameBalance::RegimeSettings>(mode.AssetName())),
        static_cast<int>(track.MoneyForFirstPlace()), track.GetUnlockType(), track.GetPrice(),
        track.GetCompleteTrackForUnlock());
    copy->SetAssetName(track.AssetName());
    return copy;
}

// Does nothing without a player car, so the scenes must be loaded first. The user's control is
// switched off so the two don't both drive, and a computer driver already on the car is not added
// twice.
void RaceLaunch::HandPlayerToComputer() {
    if (CarController* player = GameController::PlayerCar()) {
        if (auto* input = player->GetComponent<UserControl>()) input->SetEnabled(false);
        if (!player->GetComponent<DriftAIControl>()) player->gameObject()->AddComponent<DriftAIControl>();
    }
}

void RaceLaunch::InstallGame(Engine& engine) {
    PhysicsWorld::Install(engine);
    CarBuilder::RegisterAll();
    SceneryScenes::RegisterAll();
}

bool RaceLaunch::Install(Engine& engine) const {
    // Seeded before anything is installed, so numbers drawn from this generator during setup
    // follow the seed too.
    engine.random().InitState(m_Options.seed);
    InstallGame(engine);
    // Asked only after InstallGame has registered the scenes; earlier, the track's builder might
    // not be known yet.
    if (!engine.scenes().HasBuilder(m_Track->SceneName())) {
        Log::Error("No scene named \"" + m_Track->SceneName() + "\" is built into the game");
        return false;
    }
    return true;
}

// Expects Install to have succeeded on the current engine. WorldLoading is given bare pointers to
// the track and car this launch holds, so the launch must outlive their use.
bool RaceLaunch::LoadScenes(bool online) const {
    PlayerDataHolder::Ensure();
    WorldLoading::SetIsMultiplayer(online);
    // The choices are set before the first scene loads, so code run by the loading can read them.
    WorldLoading::SetLoadingTrack(m_Track.get());
    WorldLoading::SetPlayerCar(m_Car.get());
    SceneManager::LoadScene(m_Track->SceneName());
    const std::string& modeScene = m_Track->RegimeSettings()->RegimeSceneName();
    // Added to the track scene rather than replacing it. A mode scene without a builder is
    // skipped, and the check below decides whether the race still came together.
    if (Engine::Current().scenes().HasBuilder(modeScene))
        SceneManager::LoadScene(modeScene, LoadSceneMode::Additive);

    // The scene loads return nothing that is checked, so success is judged by whether a controller
    // and a race now exist.
    if (!GameController::Instance() || !GameController::RaceEntity()) {
        Log::Error("The race could not be set up on \"" + m_Track->SceneName() + "\"");
        return false;
    }
    // Before the first frame: the cars subscribe their collisions to it as they start. Without sound
    // or a render world (the headless runner) it plays and draws nothing.
    // A track scene of the front end brings its own.
    if (!FXController::Instance()) {
        const std::optional<RaceEffectsSettings> effects = RaceEffectsSettings::Load();
        if (!effects) return false;
        RaceEffects::Create(*effects);
    }
    // Comes last because the player's car exists only once the scenes are loaded.
    if (m_Options.autoplay) HandPlayerToComputer();
    return true;
}
