/*
 * Forwards each static call to the physics world that is current at that moment, looked up afresh
 * on every call. Without a world the casts and queries return false and the setters do nothing, so
 * a setting made before a world exists is lost.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// Fills a local hit and drops it. The triggers argument is left at its default, Ignore, so
// triggers never count here.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      std::uint32_t layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

// Use low and high only after true: without a world they stay untouched, and with nothing static
// they receive an inverted box.
bool Physics::WorldBounds(Vector3& low, Vector3& high) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->StaticBounds(low, high);
}

Vector3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->gravity() : Vector3{0, -9.81f, 0};
}

void Physics::SetGravity(const Vector3& gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->layerCollisions().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->layerCollisions().GetIgnoreLayerCollision(layerA, layerB);
}
