// The physics step with 8 test cars driving on a plane, wheels sub-stepped as the game sets them (40 m/s,
// 13 sub-steps below, 8 above). Reports the time per step and per car and the heap allocations per step
// in steady state, counted by replacing operator new in this binary.
#include "tests/engine/physics/PhysicsScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {
long g_Allocations = 0;
bool g_Counting = false;
} // namespace

void* operator new(std::size_t size) {
    if (g_Counting) ++g_Allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC cannot tell that these free what the replacement above took from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr int CarCount = 8;

// Cars side by side, 12 m apart. Slow: circling under throttle and steer (13 sub-steps). Fast: straight
// ahead at 50 m/s (8 sub-steps), put back to the start line before the plane ends.
void Drive(benchmark::State& state, bool fast) {
    PhysicsScene scene;
    scene.Ground();
    std::vector<std::unique_ptr<TestCar>> cars;
    for (int i = 0; i < CarCount; ++i) {
        auto car = std::make_unique<TestCar>(Vector3{12.0f * static_cast<float>(i) - 42.0f, 0, fast ? -900.0f : 0});
        if (fast) {
            car->body->SetVelocity({0, 0, 50});
            car->SetMotor(75.0f); // holds the speed against the wheels' spin damping
        } else {
            car->SetMotor(250.0f);
            car->wheels[0]->SetSteerAngle(8.0f);
            car->wheels[1]->SetSteerAngle(8.0f);
        }
        cars.push_back(std::move(car));
    }
    scene.Run(3.0f); // settle into steady driving
    long steps = 0, afterTeleport = 0;
    g_Allocations = 0;
    bool teleported = false;
    for (auto _ : state) {
        long before = g_Allocations;
        g_Counting = true;
        scene.engine.StepPhysics();
        g_Counting = false;
        ++steps;
        // The step that follows a teleport re-sorts the broadphase; it is not steady driving.
        if (teleported) afterTeleport += g_Allocations - before;
        teleported = fast && cars[0]->position().z > 900.0f;
        if (teleported)
            for (auto& car : cars) {
                Vector3 p = car->position();
                car->root->transform()->SetPosition({p.x, p.y, -900.0f});
            }
    }
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(g_Allocations - afterTeleport) / static_cast<double>(steps));
    state.counters["allocs_after_teleport"] = benchmark::Counter(static_cast<double>(afterTeleport));
    state.counters["time/car"] = benchmark::Counter(CarCount, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
    state.counters["speed_m/s"] = benchmark::Counter(cars[0]->body->velocity().magnitude());
}

void BM_PhysicsStep8CarsBelowThreshold(benchmark::State& state) { Drive(state, false); }
void BM_PhysicsStep8CarsAboveThreshold(benchmark::State& state) { Drive(state, true); }

} // namespace

BENCHMARK(BM_PhysicsStep8CarsBelowThreshold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep8CarsAboveThreshold)->Unit(benchmark::kMicrosecond);
