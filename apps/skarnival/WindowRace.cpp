#include "apps/skarnival/WindowRace.h"

#include "apps/skarnival/EndScreens.h"
#include "apps/skarnival/RaceLaunch.h"
#include "apps/skarnival/WindowRaceLooks.h"
#include "control/UserControl.h"
#include "control/schemes/ControlSchemesCanvas.h"
#include "control/schemes/ControlSchemesLayout.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Window.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiInputFeed.h"
#include "playerdata/GameOptions.h"
#include "race/GameController.h"
#include "ui/EngineAudioMixer.h"
#include "ui/EngineInputSource.h"
#include "ui/RaceCameraRig.h"
#include "ui/RenderQualitySettings.h"
#include "ui/UiCanvasOverlay.h"

#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Cars of the benchmark race: the player's and seven computer drivers.
constexpr int BenchBots = 7;
// Game time of a frame drawn for a script or the benchmark, and of the first frame of a played race, s:
// scripts get the same race for the same frame count, and the benchmark the load of a 60 fps game.
constexpr float ScriptedFrameSeconds = 1.0f / 60;
constexpr int BackGamepadButton = 1;

struct WindowOptions {
    RaceLaunchOptions race;
    std::string screenshot;    // PNG written after `frames` frames
    std::optional<int> frames; // frames to draw before exiting (or, with a benchmark, before the picture)
    int benchFrames = 0;       // 0: no benchmark
    std::optional<int> quality;
    bool mobile = false;
};

std::optional<WindowOptions> Parse(const CommandLine& line, std::string& error) {
    WindowOptions options;
    std::optional<RaceLaunchOptions> race = RaceLaunchOptions::Read(line, error);
    options.frames = WholeNumberFlag(line, "--frames", error);
    const std::optional<int> bench = WholeNumberFlag(line, "--bench-frames", error);
    options.quality = WholeNumberFlag(line, "--quality", error);
    options.screenshot = line.Value("--screenshot");
    options.mobile = line.Has("--mobile");
    if (line.Has("--screenshot") && options.screenshot.empty()) error = "--screenshot needs a file name";
    if (options.frames && *options.frames == 0) error = "--frames must be at least 1";
    if (bench && *bench == 0) error = "--bench-frames must be at least 1";
    if (bench && options.frames && *options.frames > *bench)
        error = "--frames must not be beyond --bench-frames";
    if (!race || !error.empty()) return std::nullopt;
    options.race = *race;
    if (bench) {
        options.benchFrames = *bench;
        // The benchmark is always the same race: eight cars, driven by the computer.
        options.race.bots = options.race.bots.value_or(BenchBots);
        options.race.autoplay = true;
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

// One race in the open window: its rig, its looks and its frame clock, made again on each restart.
class WindowSession {
public:
    explicit WindowSession(const RaceLaunch& launch) : m_Launch(launch) {}

    bool Start() {
        if (!m_Launch.LoadScenes()) return false;
        WindowRaceLooks::Dress();
        const auto views = RaceCameraRig::Load(RaceCameraRig::DataFile());
        if (!views) return false;
        RaceCameraRig::Create(*views);
        // The on-screen controls and the pointer and touch input that drives them; the schemes show only
        // on a phone (or under --mobile).
        const auto layout = ControlSchemesLayout::Load(ControlSchemesLayout::DataFile());
        if (!layout) return false;
        UiFactory::CreateEventSystem()->gameObject()->AddComponent<UiInputFeed>();
        ControlSchemesCanvas::Create(*layout);
        // Without the menus the end screen's restart races again here and its exit closes the window.
        m_Request = Request::None;
        if (!EndScreens::Attach([this] { m_Request = Request::Restart; },
                                [this] { m_Request = Request::Close; }))
            return false;
        m_Clock = GameObject::Create("FrameClock")->AddComponent<FrameClock>();
        m_Announced = false;
        return true;
    }

    // The race is over: say what the keys do now.
    void AnnounceEnd(std::ostream& out) {
        if (m_Announced || !GameController::RaceIsEnded()) return;
        m_Announced = true;
        out << "The race is over: RESTART races again, MAIN MENU (or Escape) closes the window." << std::endl;
    }

    // What the end screen asked for this frame.
    enum class Request { None, Restart, Close };
    Request TakeRequest() { return std::exchange(m_Request, Request::None); }

    const FrameClock& clock() const { return *m_Clock; }

private:
    const RaceLaunch& m_Launch;
    FrameClock* m_Clock = nullptr;
    bool m_Announced = false;
    Request m_Request = Request::None;
};

void PrintBench(std::ostream& out, const FrameTimes& times, const WindowOptions& options, RenderWorld& world,
                double launchSeconds) {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const int level = QualitySettings::GetQualityLevel();
    out << times.frame.size() << " frames at " << world.screenWidth() << "x" << world.screenHeight()
        << ", quality " << QualitySettings::names()[static_cast<std::size_t>(level)] << " (" << level << "), "
        << GameController::AllCars().size() << " cars, track " << options.race.track << ", GL "
        << (renderer ? renderer : "?") << "\n";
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

int RunWindowRace(const CommandLine& line, std::ostream& out) {
    const Clock::time_point launched = Clock::now();
    std::string error;
    const std::optional<WindowOptions> options = Parse(line, error);
    if (!options) {
        Log::Error(error);
        return 2;
    }
    int exitCode = 0;
    const std::unique_ptr<RaceLaunch> launch = RaceLaunch::Resolve(options->race, exitCode);
    if (!launch) return exitCode;

    const bool unpaced = options->benchFrames > 0 || options->frames.has_value();
    Engine engine;
    InputOptions inputOptions;
    inputOptions.useSdl = true;
    inputOptions.mobileEmulation = options->mobile;
    engine.SetInput(std::make_unique<InputSystem>(InputSettings::Default(), inputOptions));
    WindowSettings windowSettings;
    windowSettings.resizable = options->benchFrames == 0;
    windowSettings.vsync = !unpaced;
    RenderWorld* world = RenderWorld::Install(engine, windowSettings);
    if (!world) return 1;
    // The UI canvases are drawn over the cameras. Should the UI's shaders not build, the race still runs,
    // without on-screen controls.
    if (std::unique_ptr<UiCanvasOverlay> overlay = UiCanvasOverlay::Create(*world->window()))
        world->SetOverlay(std::move(overlay));
    // Silent, without errors, where there is no sound device.
    engine.SetAudio(std::make_unique<AudioSystem>());

    RenderQualitySettings quality;
    GameOptions::SetQualitySettings(&quality);
    EngineAudioMixer mixer;
    GameOptions::SetAudioMixer(&mixer);
    GameOptions::UpdateAudioMixer();
    GameOptions::SetCurrentQuality(options->quality.value_or(GameOptions::CurrentQuality()));
    if (unpaced) QualitySettings::SetTargetFrameRate(0);
    EngineInputSource input;
    UserControl::SetInput(&input);

    int result = 0;
    if (launch->Install(engine)) {
        WindowSession session(*launch);
        if (!session.Start()) result = 1;
        const int frameLimit = options->benchFrames > 0 ? options->benchFrames : options->frames.value_or(0);
        // A benchmark can also take its picture on the way, at --frames.
        const int screenshotFrame = options->frames.value_or(frameLimit);
        FrameTimes times;
        times.Reserve(frameLimit);
        double launchSeconds = 0;
        float frameSeconds = ScriptedFrameSeconds;
        Clock::time_point lastEnd = Clock::now();
        for (int frame = 1; result == 0; ++frame) {
            if (frame == screenshotFrame && !options->screenshot.empty())
                world->RequestScreenshot(options->screenshot);
            const Clock::time_point begin = Clock::now();
            engine.StepFrame(frameSeconds);
            // The benchmark counts a frame once it is drawn, not once it is queued: the software renderer
            // would otherwise run ahead, queue frames and time only their submission.
            if (options->benchFrames > 0) glFinish();
            const Clock::time_point end = Clock::now();
            const double endThread = ThreadSeconds();
            if (!unpaced)
                frameSeconds = static_cast<float>(std::chrono::duration<double>(end - lastEnd).count());
            lastEnd = end;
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
            if (frame == frameLimit || world->window()->closeRequested()) break;
            session.AnnounceEnd(out);
            const bool back =
                Input::GetKeyDown(KeyCode::Escape) || Input::GetJoystickButtonDown(BackGamepadButton);
            const WindowSession::Request request = session.TakeRequest();
            if (back || request == WindowSession::Request::Close) break;
            if (request == WindowSession::Request::Restart && !session.Start()) result = 1;
        }
        if (options->benchFrames > 0) PrintBench(out, times, *options, *world, launchSeconds);
    } else {
        result = 1;
    }
    UserControl::SetInput(nullptr);
    GameOptions::SetQualitySettings(nullptr);
    GameOptions::SetAudioMixer(nullptr);
    return result;
}
