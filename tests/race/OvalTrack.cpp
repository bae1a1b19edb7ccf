/*
 * Builds a flat oval race track in code and offers it to an engine as a loadable scene. Install
 * registers what the scene relies on and hands over Build as the scene's builder; Build then lays
 * the ground, turns the points of OvalPoints into a waypoint circuit, and wires that circuit and
 * the starting grid into the race objects. Install has to run on an engine before the scene is
 * loaded by name there.
 */
#include "tests/race/OvalTrack.h"

#include "control/ControlDrivers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "race/GameController.h"
#include "race/PositioningSystem.h"
#include "race/WaypointCircuit.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/TestGround.h"

#include <cmath>
#include <vector>

namespace {

constexpr float StraightLength = 200; // m
constexpr float TurnRadius = 60;      // m
constexpr float Spacing = 10;         // m between waypoints

std::vector<Vector3> OvalPoints() {
    std::vector<Vector3> points;
    for (float z = 0; z < StraightLength; z += Spacing)
        points.emplace_back(0, 0, z);
    // Truncated to whole steps: π × 60 / 10 = 18.8 gives 18, so arc points lie slightly more than
    // Spacing apart.
    const int arcSteps = static_cast<int>(Mathf::PI * TurnRadius / Spacing);
    // Stops one step short of the half circle; its end point (120, 0, 200) is the first point of
    // the straight back, so no waypoint is doubled.
    for (int i = 0; i < arcSteps; ++i) {
        const float a = Mathf::PI * static_cast<float>(i) / static_cast<float>(arcSteps);
        points.emplace_back(TurnRadius - TurnRadius * std::cos(a), 0,
                            StraightLength + TurnRadius * std::sin(a));
    }
    for (float z = StraightLength; z > 0; z -= Spacing)
        points.emplace_back(2 * TurnRadius, 0, z);
    for (int i = 0; i < arcSteps; ++i) {
        const float a = Mathf::PI * static_cast<float>(i) / static_cast<float>(arcSteps);
        points.emplace_back(TurnRadius + TurnRadius * std::cos(a), 0, -TurnRadius * std::sin(a));
    }
    // The first point again, so the route's length is the whole lap.
    points.emplace_back(0, 0, 0);
    return points;
}

void Build(Scene& scene) {
    TestGround::Build(scene);

    GameObject* route = GameObject::Create("Route", scene);
    std::vector<Transform*> waypoints;
    for (const Vector3& p : OvalPoints()) {
        GameObject* waypoint = GameObject::Create("Waypoint", scene);
        waypoint->transform()->SetParent(route->transform());
        waypoint->transform()->SetPosition(p);
        waypoints.push_back(waypoint->transform());
    }
    auto* circuit = route->AddComponent<WaypointCircuit>();
    circuit->SetWaypoints(waypoints);

    GameObject* positioning = GameObject::Create("PositioningSystem", scene);
    auto* system = positioning->AddComponent<PositioningSystem>();
    // One circuit fills both path arguments, so the two paths cannot differ.
    system->SetPaths(circuit, circuit);

    GameObject* controllerObject = GameObject::Create("GameController", scene);
    auto* controller = controllerObject->AddComponent<GameController>();
    controller->SetPositioningSystem(system);
    controller->SetDrivers(ControlDrivers::Shared());
    for (int i = 0; i < OvalTrack::GridSlots; ++i) {
        GameObject* slot = GameObject::Create("Slot", scene);
        // Two columns, with i / 2 in whole numbers as the row: slots 0 and 1 stand at z = -8,
        // slots 2 and 3 at z = -16, behind the first waypoint and facing along +z.
        slot->transform()->SetPosition(
            Vector3(i % 2 == 0 ? -3.0f : 3.0f, 0.5f, -8.0f - 8.0f * static_cast<float>(i / 2)));
        controller->CarPositions.emplace_back(slot->transform());
    }
}

} // namespace

namespace OvalTrack {
void Install(Engine& engine) {
    PhysicsWorld::Install(engine);
    TestGround::Register();
    CarBuilder::RegisterAll();
    engine.scenes().RegisterBuilder(SceneName, Build);
}
} // namespace OvalTrack
