// One physics step with eight cars (full CarController, wheel sub-stepping 40 m/s, 13 and 8) driving side
// by side on the test ground's plane: time per step and per car, and heap allocations per step, counted by
// the shared counting operator new.
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "tests/support/CountingAllocator.h"
#include "vehicle/CarController.h"
#include "vehicle/ProvingGround.h"
#include "vehicle/ScriptedDriver.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int CarCount = 8;
constexpr float LaneSpacing = 8.0f; // m between the cars

static void CarPhysicsStep(benchmark::State& state) {
    if (!B::LoadError().empty()) {
        state.SkipWithError("balance data did not load");
        return;
    }
    ProvingGround ground;
    const auto& mode = *B::GameSettings().RaceRegimeSettings();
    std::vector<ProvingGround::Car> cars;
    for (int i = 0; i < CarCount; ++i) {
        ProvingGround::Car car =
            ground.Spawn("SportCar", {LaneSpacing * static_cast<float>(i), 0.05f, 0}, 0, mode, 0);
        if (!car) {
            state.SkipWithError("the car did not spawn");
            return;
        }
        // Half throttle with a gentle weave keeps every wheel, gear and assist working.
        car.Driver->Vertical = 0.6f;
        car.Driver->Horizontal = i % 2 == 0 ? 0.1f : -0.1f;
        cars.push_back(car);
    }
    // Settle into steady state: pools and caches full, gears engaged.
    ground.Step(ProvingGround::StepsIn(5));
    long long allocations = 0;
    long long steps = 0;
    for (auto _ : state) {
        long before = CountingAllocator::g_Allocations;
        CountingAllocator::g_Counting = true;
        ground.Step();
        CountingAllocator::g_Counting = false;
        allocations += CountingAllocator::g_Allocations - before;
        ++steps;
    }
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
    state.counters["per_car"] = benchmark::Counter(static_cast<double>(steps) * CarCount,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["speed_kmh"] = cars[0].Controller->SpeedInHour();
}

} // namespace

BENCHMARK(CarPhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(1500);
