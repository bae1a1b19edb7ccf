/*
 * Turns a track layout into scene objects. Build computes the geometry once and passes it first to
 * BuildScenery, which makes the surfaces, colliders, trigger volumes and routes, then to
 * BuildRace, which adds the grid and the race controller. The positioning system returned by the
 * first half is what the second half gives to the controller, so the order is fixed. The helpers
 * at the top each create one kind of object in the given scene, and layers and tags tell the
 * resulting colliders apart.
 */
#include "scenery/TrackScene.h"

#include "balance/B.h"
#include "balance/GameSettings.h"
#include "balance/LayerSettings.h"
#include "control/ControlDrivers.h"
#include "control/LimitSpeedTriggerZone.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "race/GameController.h"
#include "race/PositioningSystem.h"
#include "race/WaypointCircuit.h"
#include "scenery/TrackBuilder.h"
#include "scenery/TrackMesh.h"
#include "scenery/decor/TrackLayoutSource.h"

#include <bit>

namespace {
// The physics layer a mask stands for: its lowest layer, or the default layer for an empty mask.
int FirstLayer(std::uint32_t mask) {
    // An object sits on one layer while a mask may name several, so the lowest set bit wins: mask
    // 320 (bits 6 and 8) gives layer 6. Zero is handled apart because countr_zero would return 32
    // for it.
    return mask == 0 ? 0 : std::countr_zero(mask);
}

GameObject* Place(Scene& scene, const char* name, const OrientedBox& box) {
    GameObject* go = GameObject::Create(name, scene);
    go->transform()->SetPositionAndRotation(box.Centre, box.Rotation);
    return go;
}

void AddCollider(Scene& scene, const char* name, const CollisionMesh& mesh, int layer,
                 const std::string& tag) {
    GameObject* go = GameObject::Create(name, scene);
    go->SetLayer(layer);
    if (!tag.empty()) go->SetTag(tag);
    // The mesh is read-only here, so its indices are copied into a list of int, and that copy is
    // moved into the collider.
    std::vector<int> triangles(mesh.Indices.begin(), mesh.Indices.end());
    go->AddComponent<MeshCollider>()->SetMesh(mesh.Positions, std::move(triangles));
}

void AddResetVolume(Scene& scene, const char* name, const OrientedBox& box) {
    GameObject* go = Place(scene, name, box);
    go->SetTag(TrackScene::ResetCarTag);
    auto* collider = go->AddComponent<BoxCollider>();
    collider->SetSize(box.Size);
    // As a trigger the box reports a car entering it instead of holding it up like solid ground.
    collider->SetIsTrigger(true);
}

// The order of the points becomes the order of the circuit's waypoints. Each waypoint is an object
// of its own under the route, and the circuit is handed their transforms, not the points.
WaypointCircuit* AddRoute(Scene& scene, const char* name, const std::vector<Vector3>& points, bool smooth) {
    GameObject* route = GameObject::Create(name, scene);
    std::vector<Transform*> waypoints;
    waypoints.reserve(points.size());
    for (const Vector3& p : points) {
        GameObject* waypoint = GameObject::Create("Waypoint", scene);
        waypoint->transform()->SetParent(route->transform());
        waypoint->transform()->SetPosition(p);
        waypoints.push_back(waypoint->transform());
    }
    auto* circuit = route->AddComponent<WaypointCircuit>();
    circuit->SetWaypoints(std::move(waypoints));
    circuit->SetSmoothRoute(smooth);
    return circuit;
}
} // namespace

void TrackScene::Build(Scene& scene, const TrackLayout& layout) {
    // Kept non-const because BuildScenery moves the meshes out of it; BuildRace afterwards needs
    // just the grid.
    TrackGeometry g = TrackBuilder::Build(layout);
    PositioningSystem* system = BuildScenery(scene, layout, g);
    BuildRace(scene, g, *system);
}

PositioningSystem* TrackScene::BuildScenery(Scene& scene, const TrackLayout& layout, TrackGeometry& g) {
    const int roadLayer = FirstLayer(B::LayerSettings().RoadMask());
    const int brakingLayer = FirstLayer(B::LayerSettings().BrakingGroundMask());

    // Surfaces: what the renderer draws, one object per surface kind.
    GameObject* surfaces = GameObject::Create("Surfaces", scene);
    // Each mesh is moved into its component, so the geometry cannot supply the surfaces of a
    // second scene afterwards.
    for (MeshData& mesh : g.Meshes) {
        GameObject* go = GameObject::Create("Surface", scene);
        go->transform()->SetParent(surfaces->transform());
        go->AddComponent<TrackMesh>(std::move(mesh));
    }
    // What the looks dress the track from (road marks, water, decoration).
    GameObject::Create("TrackLayout", scene)->AddComponent<TrackLayoutSource>(layout, g.GroundHeight);

    // The role decides how a collider is recognised: road and braking ground by the layer taken
    // from the settings, barriers by the layout's tag on layer 0. An empty tag leaves the object
    // untagged.
    for (const CollisionMesh& mesh : g.Colliders)
        switch (mesh.Role) {
        case ColliderRole::Road:
            AddCollider(scene, "Road", mesh, roadLayer, {});
            break;
        case ColliderRole::BrakingGround:
            AddCollider(scene, "BrakingGround", mesh, brakingLayer, {});
            break;
        case ColliderRole::Barrier:
            AddCollider(scene, "Barriers", mesh, 0, layout.m_Road.m_BarrierTag);
            break;
        }
    // Beyond the barriers the ground slows a car down like any other braking ground.
    GameObject* ground = Place(scene, "Ground", g.Ground);
    ground->SetLayer(brakingLayer);
    ground->AddComponent<BoxCollider>()->SetSize(g.Ground.Size);

    for (const ObstacleBox& o : g.Obstacles) {
        GameObject* go = Place(scene, "Obstacle", o.Box);
        if (!o.Tag.empty()) go->SetTag(o.Tag);
        go->AddComponent<BoxCollider>()->SetSize(o.Box.Size);
    }

    AddResetVolume(scene, "ResetVolume", g.ResetVolume);
    for (const OrientedBox& trap : g.TrapVolumes)
        AddResetVolume(scene, "TrapResetVolume", trap);

    GameObject* zones = GameObject::Create("SpeedZones", scene);
    for (const SpeedZoneBox& z : g.SpeedZones) {
        GameObject* go = Place(scene, "LimitSpeedTriggerZone", z.Box);
        go->transform()->SetParent(zones->transform());
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(z.Box.Size);
        box->SetIsTrigger(true);
        go->AddComponent<LimitSpeedTriggerZone>()->Set(z.LimitSpeed, z.NeedBrake);
    }

    // The driven route is smoothed only if the geometry asks for it, the visual one always. Both
    // have the same type, so swapping them in SetPaths would compile unnoticed.
    WaypointCircuit* route = AddRoute(scene, "Route", g.RouteWaypoints, g.SmoothRoute);
    WaypointCircuit* visual = AddRoute(scene, "VisualRoute", g.VisualWaypoints, true);
    GameObject* positioning = GameObject::Create("PositioningSystem", scene);
    auto* system = positioning->AddComponent<PositioningSystem>();
    system->SetPaths(route, visual);

    return system;
}

void TrackScene::BuildRace(Scene& scene, const TrackGeometry& g, PositioningSystem& system) {
    GameObject* grid = GameObject::Create("StartGrid", scene);
    // The slots are collected first because the controller that takes them does not exist yet.
    std::vector<Transform*> slots;
    for (const GridSlot& slot : g.Grid) {
        GameObject* go = GameObject::Create("GridSlot", scene);
        go->transform()->SetParent(grid->transform());
        go->transform()->SetPositionAndRotation(slot.Position, slot.Rotation);
        slots.push_back(go->transform());
    }
    GameObject* controllerObject = GameObject::Create("GameController", scene);
    auto* controller = controllerObject->AddComponent<GameController>();
    // These are set after AddComponent returns, so the controller cannot rely on them while it is
    // being added.
    controller->SetPositioningSystem(&system);
    controller->SetDrivers(ControlDrivers::Shared());
    // Car positions are appended in grid order, so the order of g.Grid decides which slot comes
    // first.
    for (Transform* slot : slots)
        controller->CarPositions.emplace_back(slot);
    controller->RegimeForDebug = B::GameSettings().DefaultRegimeSettings();
}
