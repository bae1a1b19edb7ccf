#pragma once
// The engine's physics world over the physics library. Each physics step: scene poses in, wheels, the
// library's step, poses out, contacts compared with the step before; DeliverNotifications then sends the
// trigger and collision notifications, never in the middle of a step. Steps allocate nothing once the
// scene has settled.
#include "engine/core/EngineHooks.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerCollisionTable.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionObject;
class btConstraintSolver;
struct btCollisionAlgorithmCreateFunc;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class Collider;
class Engine;
class RigidBody;
class TriggerDispatcher;
class WheelCollider;

class PhysicsWorld final : public IPhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Makes a world, hands it to the engine and returns it.
    static PhysicsWorld& Install(Engine& engine);
    // The current engine's world, or null when it has none.
    static PhysicsWorld* Current();

    void Step(float seconds) override;
    void DeliverNotifications() override;

    LayerCollisionTable& layerCollisions() { return m_Layers; }
    const LayerCollisionTable& layerCollisions() const { return m_Layers; }
    Vector3 gravity() const { return m_Gravity; }
    void SetGravity(const Vector3& gravity);

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 std::uint32_t layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers);
    // The box around every static collider that takes contacts (ground, roads, walls, buildings); false
    // when there is none. Worked out again only after the static world changed.
    bool StaticBounds(Vector3& low, Vector3& high);

private:
    friend class Collider;
    friend class RigidBody;
    friend class WheelCollider;

    // Registration by the components (enable, disable, shape or flag changes).
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    void MarkDirty() { m_Dirty = true; }

    // Step phases.
    void Rebuild();
    void RebuildBody(RigidBody& body);
    void PlaceStatic(Collider& collider);
    void DetachCollider(Collider& collider);
    void SyncIn(float seconds);
    // The wheel phase: each car casts for the ground (PrepareVehicle), the cars' wheels are stepped together,
    // then each car takes its impulses (FinishVehicle).
    struct VehicleScratch;
    void StepWheels(float seconds);
    void PrepareVehicle(RigidBody& body, float seconds, VehicleScratch& car);
    void FinishVehicle(VehicleScratch& car);
    // After the library's step: what contacts did to a wheeled body's roll and pitch, limited.
    void LimitContactTilt();
    void SyncOut();
    void UpdateLayer(btCollisionObject& object, PhysicsHandle& handle, int layer);
    void RegisterAlgorithms();

    Vector3 m_Gravity{0, -9.81f, 0};
    LayerCollisionTable m_Layers;
    std::unique_ptr<btCollisionConfiguration> m_Configuration;
    // Our collision algorithms for some shape pairs (see RegisterAlgorithms); the dispatcher refers to them.
    std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> m_Algorithms;
    std::unique_ptr<TriggerDispatcher> m_Dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_Broadphase;
    std::unique_ptr<btConstraintSolver> m_Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_World;
    std::unique_ptr<btOverlapFilterCallback> m_Filter;
    ContactTracker m_Contacts;

    std::vector<Collider*> m_Colliders;   // every enabled collider
    std::vector<RigidBody*> m_Bodies;     // every enabled body
    std::vector<WheelCollider*> m_Wheels; // every enabled wheel
    bool m_Dirty = false;                 // membership or shapes changed since the last rebuild
    // Counts changes to the static world (added, removed, moved, relayered), so the wheels' ground caches
    // know when to look again.
    std::uint64_t m_StaticVersion = 1;
    std::vector<const btCollisionObject*> m_MovingObjects; // this step's bodies in the world, for the wheels
    std::uint64_t m_BoundsVersion = 0;                     // the static version StaticBounds last looked at
    bool m_HasStaticBounds = false;
    Vector3 m_StaticLow, m_StaticHigh;
};
