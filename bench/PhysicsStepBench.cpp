// The physics step with 8 test cars driving on a plane, wheels sub-stepped as the game sets them (40 m/s,
// 13 sub-steps below, 8 above). The plane is one box, or a triangle mesh like the tracks' roads. The race
// pack adds what a race has around the cars: barrier walls as one mesh along the whole road (two cars run
// within 1.5 m of them), overlapping speed-zone triggers everywhere, and cars side by side in pairs 5 cm
// apart. Reports the time per step and per car and the heap allocations per step in steady state, counted by
// the shared counting operator new.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int CarCount = 8;
constexpr float FastSpeed = 50; // m/s, above the wheels' sub-step threshold

// A flat grid of 2 m squares, two triangles each, 120 m wide and 2 km long: 120000 triangles in one mesh
// collider, as a track's road is one.
void MeshGround() {
    constexpr int Across = 60, Along = 1000;
    constexpr float Cell = 2.0f;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int j = 0; j <= Along; ++j)
        for (int i = 0; i <= Across; ++i)
            vertices.push_back(
                {Cell * static_cast<float>(i - Across / 2), 0, Cell * static_cast<float>(j - Along / 2)});
    for (int j = 0; j < Along; ++j)
        for (int i = 0; i < Across; ++i) {
            int corner = j * (Across + 1) + i;
            triangles.insert(triangles.end(), {corner, corner + Across + 1, corner + 1, corner + 1,
                                               corner + Across + 1, corner + Across + 2});
        }
    GameObject::Create("Road")->AddComponent<MeshCollider>()->SetMesh(std::move(vertices),
                                                                      std::move(triangles));
}

constexpr float WallX = 19.4f; // barrier walls at +-x, m

// Walls 1 m high at x = +-WallX along the mesh ground's length, 2 m panels, as one mesh collider.
void Barriers() {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (float side : {-WallX, WallX})
        for (int j = 0; j <= 1000; ++j) {
            float z = 2.0f * static_cast<float>(j - 500);
            int first = static_cast<int>(vertices.size());
            vertices.insert(vertices.end(), {{side, 0, z}, {side, 1, z}});
            if (j > 0)
                triangles.insert(triangles.end(), {first - 2, first - 1, first, first, first - 1, first + 1});
        }
    GameObject::Create("Barriers")
        ->AddComponent<MeshCollider>()
        ->SetMesh(std::move(vertices), std::move(triangles));
}

// Speed-zone triggers 60 m long every 57 m, across the road.
void Zones() {
    for (int i = 0; i < 36; ++i) {
        GameObject* zone = GameObject::Create("LimitSpeedTriggerZone");
        zone->transform()->SetPosition({0, 1, -1000.0f + 57.0f * static_cast<float>(i)});
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetSize({2 * WallX, 4, 60});
        box->SetIsTrigger(true);
    }
}

// Cars side by side, 12 m apart (race pack: in pairs 5 cm apart, the outermost 1.5 m from the walls). Slow:
// circling under throttle and steer (13 sub-steps). Fast: straight ahead at 50 m/s (8 sub-steps), put back to
// the start line, straight and at 50 m/s, before the plane ends, so every lap is the same however many run.
void Drive(benchmark::State& state, bool fast, bool mesh, bool pack = false) {
    PhysicsScene scene;
    if (mesh)
        MeshGround();
    else
        scene.Ground();
    if (pack) {
        Barriers();
        Zones();
    }
    constexpr float PackX[CarCount] = {-17.0f, -15.15f, -6.0f, -4.15f, 4.15f, 6.0f, 15.15f, 17.0f};
    auto LaneX = [pack, &PackX](int i) { return pack ? PackX[i] : 12.0f * static_cast<float>(i) - 42.0f; };
    std::vector<std::unique_ptr<TestCar>> cars;
    for (int i = 0; i < CarCount; ++i) {
        auto car = std::make_unique<TestCar>(Vector3{LaneX(i), 0, fast ? -900.0f : 0});
        if (fast) {
            car->body->SetVelocity({0, 0, FastSpeed});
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
    CountingAllocator::g_Allocations = 0;
    bool teleported = false;
    for (auto _ : state) {
        long before = CountingAllocator::g_Allocations;
        CountingAllocator::g_Counting = true;
        scene.engine.StepPhysics();
        CountingAllocator::g_Counting = false;
        ++steps;
        // The step that follows a teleport re-sorts the broadphase; it is not steady driving.
        if (teleported) afterTeleport += CountingAllocator::g_Allocations - before;
        teleported = fast && std::any_of(cars.begin(), cars.end(),
                                         [](auto& car) { return car->position().z > 900.0f; });
        if (teleported)
            for (int i = 0; i < CarCount; ++i) {
                // Back to the start line in its own lane, straight and at the stated speed: a lap drifts the
                // heading and the speed a little, and laps add up to a car off the road or into a wall.
                TestCar& car = *cars[static_cast<size_t>(i)];
                car.root->transform()->SetPositionAndRotation({LaneX(i), car.position().y, -900.0f},
                                                              Quaternion::identity());
                car.body->SetVelocity({0, 0, FastSpeed});
                car.body->SetAngularVelocity(Vector3::zero());
            }
    }
    state.counters["allocs/step"] = benchmark::Counter(
        static_cast<double>(CountingAllocator::g_Allocations - afterTeleport) / static_cast<double>(steps));
    state.counters["allocs_after_teleport"] = benchmark::Counter(static_cast<double>(afterTeleport));
    state.counters["time/car"] = benchmark::Counter(CarCount, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
    state.counters["speed_m/s"] = benchmark::Counter(cars[0]->body->velocity().magnitude());
}

void BM_PhysicsStep8CarsBelowThreshold(benchmark::State& state) {
    Drive(state, false, false);
}
void BM_PhysicsStep8CarsAboveThreshold(benchmark::State& state) {
    Drive(state, true, false);
}
void BM_PhysicsStep8CarsOnMeshBelowThreshold(benchmark::State& state) {
    Drive(state, false, true);
}
void BM_PhysicsStep8CarsOnMeshAboveThreshold(benchmark::State& state) {
    Drive(state, true, true);
}
void BM_PhysicsStep8CarsRacePack(benchmark::State& state) {
    Drive(state, true, true, true);
}

} // namespace

BENCHMARK(BM_PhysicsStep8CarsBelowThreshold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep8CarsAboveThreshold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep8CarsOnMeshBelowThreshold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep8CarsOnMeshAboveThreshold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep8CarsRacePack)->Unit(benchmark::kMicrosecond);
