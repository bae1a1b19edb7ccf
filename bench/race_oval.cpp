// An eight-car, three-lap race on the oval test track with every car computer-driven, from loading to the
// end, as the headless runner runs it. Reports the realtime factor: simulated seconds per wall second.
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
#include "engine/core/Time.h"
#include "engine/storage/Storage.h"
#include "race/GameController.h"
#include "race/WorldLoading.h"
#include "tests/race/OvalTrack.h"
#include "vehicle/CarController.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

// Times whole races, loading included: each iteration builds a new Engine, installs the oval,
// hands the loader a track and a player car, then steps frames until the race is over. The track
// preset is made once and shared by the iterations. The engine time reached by each race is
// summed, and the counters are worked out from that sum after the loop.
static void OvalRaceEightCars(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    Storage::Open(std::filesystem::temp_directory_path() / "skarnival-race-bench");
    auto mode = B::Assets().Find<GameBalance::RegimeSettings>("RaceRegime");
    auto track = std::make_shared<GameBalance::TrackPreset>(
        "Oval", "", OvalTrack::SceneName, "GameController", 3, 7, mode, 0, UnlockType::Unlocked, 0,
        AssetRef<GameBalance::TrackPreset>());
    double simulated = 0;
    for (auto _ : state) {
        Engine engine;
        // The same seed each time, so that the iterations start from the same random state.
        engine.random().InitState(1);
        OvalTrack::Install(engine);
        WorldLoading::SetLoadingTrack(track.get());
        WorldLoading::SetPlayerCar(B::Assets().Find<GameBalance::CarPreset>("SportCar").get());
        SceneManager::LoadScene(OvalTrack::SceneName);
        CarController* player = GameController::PlayerCar();
        player->GetComponent<UserControl>()->SetEnabled(false);
        player->gameObject()->AddComponent<DriftAIControl>();
        // The limit on the engine clock ends an iteration whose race never finishes.
        while (!GameController::RaceIsEnded() && Time::time() < 1800)
            engine.StepFrame(0.1f);
        simulated += Time::time();
    }
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    // kIsRate divides the sum by elapsed time, which UseRealTime below makes wall time: 600
    // simulated seconds run in 2 s give 300.
    state.counters["realtime_factor"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(OvalRaceEightCars)->Unit(benchmark::kMillisecond)->UseRealTime();
