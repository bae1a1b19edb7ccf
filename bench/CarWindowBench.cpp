// What the car window does when it opens or steps to the next car, without its widgets: the previous
// showroom car goes, the next one is built from its template with its looks and painted, and the gauges'
// scale and readings are worked out over the mode's cars (the scale once per window, as the window does).
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/RegimeSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "ui/CarInSelectMenuPrefab.h"
#include "ui/CarParamsRange.h"

#include <benchmark/benchmark.h>

namespace {

static void OpenCarWindow(benchmark::State& state) {
    if (!B::LoadError().empty()) {
        state.SkipWithError("balance data did not load");
        return;
    }
    Engine engine;
    PhysicsWorld::Install(engine);
    const auto& cars = B::Assets().Find<GameBalance::RegimeSettings>("RaceRegime")->AvailableCars();
    std::size_t next = 0;
    CarInSelectMenuPrefab* shown = nullptr;
    for (auto _ : state) {
        if (shown) DestroyImmediate(shown->gameObject());
        const GameBalance::CarPreset& car = *cars[next++ % cars.size()];
        shown = CarInSelectMenuPrefab::Create(car, Vector3(0, 0, 0), Quaternion::identity(),
                                              car.AvailibleColors().front());
        const CarParamsRange range = CarParamsRange::Over(cars);
        benchmark::DoNotOptimize(range.Ratios(car));
    }
    state.counters["cars"] = static_cast<double>(cars.size());
}
BENCHMARK(OpenCarWindow)->Unit(benchmark::kMillisecond);

} // namespace
