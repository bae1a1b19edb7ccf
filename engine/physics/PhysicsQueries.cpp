// Ray and sphere casts of the physics world, and the bounds of its static part.
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollisionTable.h"
#include "engine/physics/PhysicsLookup.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float LongestCast = 1e6f; // m; "infinite" casts stop here

// Which objects a cast may hit: a layer mask, triggers or not.
bool Accepts(const btBroadphaseProxy* proxy, std::uint32_t mask, bool triggers) {
    const PhysicsHandle* h = HandleOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // An object without a handle is never hit.
    return h && (triggers || !h->trigger) && LayerCollisionTable::LayerInMask(mask, h->layer);
}

// Keeps the closest hit as its base does, but picks candidates by our handles. Overriding
// needsCollision replaces the library's group and mask test, which could not tell layers apart
// because PhysicsWorld adds its objects with the same default filters.
struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), m_Mask(mask), m_Triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(proxy, m_Mask, m_Triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound the library passes the child's index in the triangle field; for a mesh it
        // is a triangle number, which ColliderOf ignores because the handle names the collider
        // directly. Only hits at least as close as the best so far arrive here, so the stored
        // index stays matched to the object the base class keeps.
        m_Child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    std::uint32_t m_Mask;
    bool m_Triggers;
    int m_Child = 0;
};

// The counterpart of RayCallback for a swept shape, with the same filter and the same child
// bookkeeping.
struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
        : ClosestConvexResultCallback(from, to), m_Mask(mask), m_Triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(proxy, m_Mask, m_Triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        m_Child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    std::uint32_t m_Mask;
    bool m_Triggers;
    int m_Child = 0;
};

void Fill(RaycastHit& hit, const btCollisionObject* object, int child, const btVector3& point,
          const btVector3& normal, float distance) {
    hit.point = FromBullet(point);
    // A near-zero normal has no usable direction and would blow up when normalised, so straight up
    // stands in for it.
    hit.normal = FromBullet(normal.fuzzyZero() ? btVector3(0, 1, 0) : normal.normalized());
    hit.distance = distance;
    hit.collider = ColliderOf(object, child);
    hit.rigidBody = BodyOf(object);
}

} // namespace

// Only the direction of the direction vector counts, not its length. On a miss the hit is left as
// it was.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Added, removed or reshaped colliders reach the library only through Rebuild, so a cast
    // before it would test the old set.
    if (m_Dirty) Rebuild();
    Vector3 dir = direction.normalized();
    // An infinite length would give an end point that is not finite. So 50 stays 50, while
    // infinity and 2e6 both become 1e6.
    float length = std::isfinite(maxDistance) ? std::min(maxDistance, LongestCast) : LongestCast;
    if (dir.sqrMagnitude() == 0.0f || !(length > 0)) return false;
    btVector3 from = ToBullet(origin), to = ToBullet(origin + dir * length);
    RayCallback callback(from, to, layerMask, triggers == QueryTriggerInteraction::Collide);
    m_World->rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    // The library gives the hit as a fraction of the path from start to end; a fraction of 0.25 on
    // a 50 m cast is a distance of 12.5.
    Fill(hit, callback.m_collisionObject, callback.m_Child, callback.m_hitPointWorld,
         callback.m_hitNormalWorld, callback.m_closestHitFraction * length);
    return true;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (m_Dirty) Rebuild();
    Vector3 dir = direction.normalized();
    float length = std::isfinite(maxDistance) ? std::min(maxDistance, LongestCast) : LongestCast;
    // Written as negated comparisons so that a NaN radius is refused along with zero and negative
    // ones.
    if (dir.sqrMagnitude() == 0.0f || !(length > 0) || !(radius > 0)) return false;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    btTransform to(btQuaternion::getIdentity(), ToBullet(origin + dir * length));
    SweepCallback callback(from.getOrigin(), to.getOrigin(), layerMask,
                           triggers == QueryTriggerInteraction::Collide);
    m_World->convexSweepTest(&sphere, from, to, callback);
    if (!callback.hasHit()) return false;
    // The distance is how far the sphere's centre travelled, not how far away the contact point
    // is. A sphere of radius 0.5 cast 10 m down from 2 m above flat ground stops at fraction 0.15,
    // so the distance is 1.5 while the point lies 2 m below the origin.
    Fill(hit, callback.m_hitCollisionObject, callback.m_Child, callback.m_hitPointWorld,
         callback.m_hitNormalWorld, callback.m_closestHitFraction * length);
    return true;
}

bool PhysicsWorld::StaticBounds(Vector3& low, Vector3& high) {
    if (m_Dirty) Rebuild();
    // The box is gathered again only when the static version has moved on, which Rebuild,
    // DetachCollider, UpdateLayer and SyncIn bring about; otherwise the stored one is returned
    // without a walk over the colliders.
    if (m_BoundsVersion != m_StaticVersion) {
        m_BoundsVersion = m_StaticVersion;
        // Starts inside out so that the first box replaces both corners. Boxes spanning 0 to 10
        // and -5 to 3 on an axis then join to -5 to 10.
        btVector3 least(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), most = -least;
        m_HasStaticBounds = false;
        for (const Collider* collider : m_Colliders) {
            // Colliders of bodies live in their compounds and have no object of their own.
            if (!collider->m_Object || collider->m_IsTrigger) continue;
            btVector3 a, b;
            collider->m_Object->getCollisionShape()->getAabb(collider->m_Object->getWorldTransform(), a, b);
            least.setMin(a);
            most.setMax(b);
            m_HasStaticBounds = true;
        }
        m_StaticLow = FromBullet(least);
        m_StaticHigh = FromBullet(most);
    }
    low = m_StaticLow;
    high = m_StaticHigh;
    return m_HasStaticBounds;
}
