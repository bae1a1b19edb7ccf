#include "apps/skarnival/WindowRace.h"

#include "apps/skarnival/FrontEndScenes.h"
#include "apps/skarnival/GameWindow.h"
#include "apps/skarnival/PlayScript.h"
#include "apps/skarnival/RaceLaunch.h"
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/NativeWindow.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/storage/Storage.h"
#include "playerdata/GameOptions.h"
#include "race/GameController.h"
#include "race/WorldLoading.h"
#include "ui/LoadingScreenUI.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Cars of the benchmark race: the player's and seven computer drivers.
constexpr int BenchBots = 7;
struct WindowOptions {
    std::optional<RaceLaunchOptions> race;    // none: the menus
    FrontEndScenes::MenuRaceOptions menuRace; // the menus' races
    std::string screenshot;                   // PNG written after `frames` frames
    std::optional<int> frames; // frames to draw before exiting (or, with a benchmark, before the picture)
    int benchFrames = 0;       // 0: no benchmark
    std::optional<int> quality;
    bool mobile = false;
    std::optional<std::vector<InputScriptAction>> script; // --play-script
    std::string dataDir;
};

std::optional<WindowOptions> Parse(const CommandLine& line, bool menus, std::string& error) {
    WindowOptions options;
    std::optional<RaceLaunchOptions> race;
    if (!menus) race = RaceLaunchOptions::Read(line, error);
    if (menus) {
        options.menuRace.laps = WholeNumberFlag(line, "--laps", error);
        options.menuRace.bots = WholeNumberFlag(line, "--bots", error);
        if (options.menuRace.laps && *options.menuRace.laps == 0) error = "--laps must be at least 1";
    }
    options.menuRace.autoplay = line.Has("--autoplay");
    options.frames = WholeNumberFlag(line, "--frames", error);
    const std::optional<int> bench = WholeNumberFlag(line, "--bench-frames", error);
    options.quality = WholeNumberFlag(line, "--quality", error);
    options.screenshot = line.Value("--screenshot");
    options.mobile = line.Has("--mobile");
    options.dataDir = line.Value("--data-dir");
    if (const std::vector<std::string> levels = QualitySettings::names();
        options.quality && *options.quality >= static_cast<int>(levels.size())) {
        error = "--quality must be one of";
        for (std::size_t i = 0; i < levels.size(); ++i)
            error += (i == 0 ? " " : ", ") + std::to_string(i) + " (" + levels[i] + ")";
        error += ", not " + std::to_string(*options.quality);
    }
    if (line.Has("--screenshot") && options.screenshot.empty()) error = "--screenshot needs a file name";
    if (options.frames && *options.frames == 0) error = "--frames must be at least 1";
    if (bench && *bench == 0) error = "--bench-frames must be at least 1";
    if (bench && options.frames && *options.frames > *bench)
        error = "--frames must not be beyond --bench-frames";
    if (line.Has("--play-script") && error.empty()) {
        options.script = PlayScript::Load(line.Value("--play-script"), error);
        if (!options.script) return std::nullopt;
    }
    if ((!menus && !race) || !error.empty()) return std::nullopt;
    options.race = race;
    if (bench) {
        options.benchFrames = *bench;
        // The benchmark is always the same race: eight cars, driven by the computer.
        options.race->bots = options.race->bots.value_or(BenchBots);
        options.race->autoplay = true;
    }
    return options;
}

// Seconds of the calling thread's processor time: what this thread worked, not what it waited.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Made last in the race scene, so its LateUpdate runs after every other behaviour: the moment the frame's
// game work is done and drawing begins.
class FrameClock final : public Behaviour {
public:
    Clock::time_point GameDone;
    double GameDoneThread = 0;

protected:
    void LateUpdate() override {
        GameDone = Clock::now();
        GameDoneThread = ThreadSeconds();
    }
};

// Per-frame times of the benchmark, ms.
struct FrameTimes {
    std::vector<double> frame, game, render, renderThread;
    std::vector<double> racing; // frames after the countdown, the load of the race itself
    void Reserve(int frames) {
        for (auto* list : {&frame, &game, &render, &renderThread, &racing})
            list->reserve(static_cast<std::size_t>(frames));
    }
};

void PrintRow(std::ostream& out, const char* what, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    auto percentile = [&ms](double p) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(p * static_cast<double>(ms.size())))];
    };
    char line[200];
    std::snprintf(line, sizeof line, "%-44s mean %7.2f  median %7.2f  p95 %7.2f  worst %7.2f\n", what, mean,
                  percentile(0.5), percentile(0.95), ms.back());
    out << line;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One race in the open window and its frame clock, made again on each restart. The race's cameras,
// looks, controls and HUD come with its mode scene.
class WindowSession {
public:
    explicit WindowSession(const RaceLaunch& launch) : m_Launch(launch) {}

    bool Start() {
        if (!m_Launch.LoadScenes()) return false;
        // The pause menu's restart loads the same two scenes again.
        if (const GameBalance::TrackPreset* track = WorldLoading::LoadingTrack())
            LoadingScreenUI::SetCurrentScenes(track->SceneName(), track->RegimeSettings()->RegimeSceneName());
        m_Clock = GameObject::Create("FrameClock")->AddComponent<FrameClock>();
        DontDestroyOnLoad(m_Clock->gameObject());
        return true;
    }

    const FrameClock& clock() const { return *m_Clock; }

private:
    const RaceLaunch& m_Launch;
    FrameClock* m_Clock = nullptr;
};

void PrintBench(std::ostream& out, const FrameTimes& times, const WindowOptions& options, RenderWorld& world,
                double launchSeconds) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const int level = QualitySettings::GetQualityLevel();
    out << times.frame.size() << " frames at " << world.screenWidth() << "x" << world.screenHeight()
        << ", quality " << QualitySettings::names()[static_cast<std::size_t>(level)] << " (" << level << "), "
        << GameController::AllCars().size() << " cars, track " << options.race->track << ", GL "
        << world.window()->rendererName() << "\n";
    PrintRow(out, "frame time, ms", times.frame);
    PrintRow(out, "frame time after the start, ms", times.racing);
    PrintRow(out, "game CPU (input, physics, behaviours), ms", times.game);
    PrintRow(out, "drawing (renderer, GL driver, swap), ms", times.render);
    PrintRow(out, "drawing, main-thread CPU only, ms", times.renderThread);
    if (!times.game.empty()) {
        // Frames are counted from 1; the first is the launch's, so the lists start at frame 2.
        const auto slowest = std::max_element(times.game.begin(), times.game.end());
        out << "slowest game CPU frame: " << (slowest - times.game.begin()) + 2 << "\n";
    }
    char line[200];
    std::snprintf(line, sizeof line,
                  "last frame: %d draw calls, %d triangles\nlaunch to first race frame: %.3f s\n"
                  "peak memory: %.1f MB\n",
                  world.drawCalls(), world.triangles(), launchSeconds,
                  static_cast<double>(usage.ru_maxrss) / 1024.0);
    out << line;
}

} // namespace

namespace {

std::unique_ptr<GameWindow> OpenWindow(const WindowOptions& options) {
    GameWindowOptions window;
    window.mobile = options.mobile;
    window.quality = options.quality;
    window.unpaced = options.benchFrames > 0 || options.frames.has_value();
    window.resizable = options.benchFrames == 0;
    if (options.script) window.script.emplace(*options.script);
    return GameWindow::Open(std::move(window));
}

// The screens and scenes of the front end, on top of the tracks and cars RaceLaunch installs.
bool InstallFrontEnd(const FrontEndScenes::MenuRaceOptions& race) {
    const std::optional<FrontEndScreens::Options> screens =
        FrontEndScenes::LoadOptions(FrontEndScenes::OptionsFile());
    if (!screens) return false;
    FrontEndScenes::RegisterAll(*screens, race);
    // A layout that lacks a widget the game needs, or has one of the wrong kind, stops the game here.
    if (const std::string fault = FrontEndScreens::CheckLayouts(); !fault.empty()) {
        Log::Error(fault);
        return false;
    }
    return true;
}

} // namespace

int RunWindowRace(const CommandLine& line, std::ostream& out) {
    const Clock::time_point launched = Clock::now();
    std::string error;
    const std::optional<WindowOptions> options = Parse(line, false, error);
    if (!options) {
        Log::Error(error);
        return 2;
    }
    int exitCode = 0;
    const std::unique_ptr<RaceLaunch> launch = RaceLaunch::Resolve(*options->race, exitCode);
    if (!launch) return exitCode;
    const std::unique_ptr<GameWindow> game = OpenWindow(*options);
    if (!game) return 1;
    RenderWorld& world = game->world();
    if (!launch->Install(game->engine()) || !InstallFrontEnd(options->menuRace)) return 1;
    WindowSession session(*launch);
    if (!session.Start()) return 1;
    game->ApplyOptions();

    const int frameLimit = options->benchFrames > 0 ? options->benchFrames : options->frames.value_or(0);
    // A benchmark can also take its picture on the way, at --frames.
    const int screenshotFrame = options->frames.value_or(frameLimit);
    FrameTimes times;
    times.Reserve(frameLimit);
    double launchSeconds = 0;
    for (int frame = 1;; ++frame) {
        if (frame == screenshotFrame && !options->screenshot.empty())
            world.RequestScreenshot(options->screenshot);
        const Clock::time_point begin = Clock::now();
        const bool going = game->Step();
        // The benchmark counts a frame once it is drawn, not once it is queued: the software renderer
        // would otherwise run ahead, queue frames and time only their submission.
        if (options->benchFrames > 0) world.window()->FinishDrawing();
        const Clock::time_point end = Clock::now();
        const double endThread = ThreadSeconds();
        if (frame == 1) {
            launchSeconds = std::chrono::duration<double>(end - launched).count();
        } else if (options->benchFrames > 0) {
            // The first frame is part of the launch; the rest are the race.
            times.frame.push_back(Ms(end - begin));
            if (GameController::RaceIsStarted()) times.racing.push_back(times.frame.back());
            times.game.push_back(Ms(session.clock().GameDone - begin));
            times.render.push_back(Ms(end - session.clock().GameDone));
            times.renderThread.push_back((endThread - session.clock().GameDoneThread) * 1000.0);
        }
        if (!going || frame == frameLimit || game->scriptFinished()) break;
    }
    if (options->benchFrames > 0) PrintBench(out, times, *options, world, launchSeconds);
    return 0;
}

int RunGame(const CommandLine& line, std::ostream& out) {
    const Clock::time_point launched = Clock::now();
    std::string error;
    const std::optional<WindowOptions> options = Parse(line, true, error);
    if (!options) {
        Log::Error(error);
        return 2;
    }
    if (const std::string loadError = B::LoadError(); !loadError.empty()) {
        Log::Error(loadError);
        return 1;
    }
    if (!options->dataDir.empty()) Storage::Open(std::filesystem::path(options->dataDir));
    const std::unique_ptr<GameWindow> game = OpenWindow(*options);
    if (!game) return 1;
    RaceLaunch::InstallGame(game->engine());
    if (!InstallFrontEnd(options->menuRace)) return 1;
    SceneManager::LoadScene(FrontEndScenes::AttentionSceneName);
    game->ApplyOptions();

    const int frameLimit = options->frames.value_or(0);
    const std::string& mainMenu = B::GameSettings().MainMenuSceneName();
    bool menuShown = false;
    for (int frame = 1;; ++frame) {
        if (frame == frameLimit && !options->screenshot.empty())
            game->world().RequestScreenshot(options->screenshot);
        const bool going = game->Step();
        const double seconds = std::chrono::duration<double>(Clock::now() - launched).count();
        if (frame == 1) out << "launch to first attention-screen frame: " << seconds << " s" << std::endl;
        // The menu takes input once its scene is in and the loading screen has gone.
        if (!menuShown && SceneManager::GetActiveScene().name() == mainMenu && !LoadingScreenUI::Instance()) {
            menuShown = true;
            out << "launch to first main-menu frame: " << seconds << " s (frame " << frame << ")"
                << std::endl;
        }
        if (!going || frame == frameLimit || game->scriptFinished()) break;
    }
    if (options->frames) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        out << "peak memory: " << static_cast<double>(usage.ru_maxrss) / 1024.0 << " MB" << std::endl;
    }
    return 0;
}
