#include "engine/physics/TriggerDispatcher.h"

#include "engine/physics/BoxVolume.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsLookup.h"

namespace {

constexpr int NoneOverlapping = -2; // unlike -1, which names a plain (not compound) shape

BoxVolume VolumeOf(const btBoxShape& box, const btTransform& pose) {
    const btMatrix3x3& basis = pose.getBasis();
    return {FromBullet(pose.getOrigin()),
            {FromBullet(basis.getColumn(0)), FromBullet(basis.getColumn(1)), FromBullet(basis.getColumn(2))},
            FromBullet(box.getHalfExtentsWithMargin())};
}

// A box, or a compound (unscaled) of boxes only: what the quick test understands.
bool MadeOfBoxes(const btCollisionShape& shape) {
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) return true;
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    if (compound.getLocalScaling() != btVector3(1, 1, 1)) return false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (compound.getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    return true;
}

// The first box of `object` overlapping `trigger`: -1 for its own shape, else the compound child's index.
int FirstOverlapping(const BoxVolume& trigger, const btCollisionObject& object) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
        return BoxVolume::Overlap(trigger, VolumeOf(static_cast<const btBoxShape&>(shape), pose))
                   ? -1
                   : NoneOverlapping;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const auto& box = *static_cast<const btBoxShape*>(compound.getChildShape(i));
        if (BoxVolume::Overlap(trigger, VolumeOf(box, pose * compound.getChildTransform(i)))) return i;
    }
    return NoneOverlapping;
}

} // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    setNearCallback(NearCallback);
    m_Overlaps.reserve(ContactTracker::ReservedPairs);
}

void TriggerDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                  const btDispatcherInfo& info, btDispatcher* dispatcher) {
    m_Overlaps.clear();
    btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
}

void TriggerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    if (!static_cast<TriggerDispatcher&>(dispatcher).SettleTrigger(pair))
        defaultNearCallback(pair, dispatcher, info);
}

bool TriggerDispatcher::SettleTrigger(btBroadphasePair& pair) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const PhysicsHandle* ha = HandleOf(a);
    const PhysicsHandle* hb = HandleOf(b);
    if (!ha || !hb || ha->trigger == hb->trigger) return false;
    const btCollisionObject& trigger = ha->trigger ? *a : *b;
    const btCollisionObject& other = ha->trigger ? *b : *a;
    if (trigger.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE ||
        !MadeOfBoxes(*other.getCollisionShape()))
        return false;
    if (pair.m_algorithm) {
        // Made by the usual path before the shapes changed: its manifold would linger.
        pair.m_algorithm->~btCollisionAlgorithm();
        freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
    // The objects' own bounds (kept by the broadphase, tighter than its tree's) apart: nothing overlaps.
    const btBroadphaseProxy& p0 = *pair.m_pProxy0;
    const btBroadphaseProxy& p1 = *pair.m_pProxy1;
    if (!TestAabbAgainstAabb2(p0.m_aabbMin, p0.m_aabbMax, p1.m_aabbMin, p1.m_aabbMax)) return true;
    // Asked even of a sleeping pair, whose manifold the usual path would keep unchanged: the answer is the
    // same unless game code moved one of them, and then this one is right.
    BoxVolume volume =
        VolumeOf(*static_cast<const btBoxShape*>(trigger.getCollisionShape()), trigger.getWorldTransform());
    int child = FirstOverlapping(volume, other);
    if (child == NoneOverlapping) return true;
    if (ha->trigger)
        m_Overlaps.push_back({a, b, -1, child});
    else
        m_Overlaps.push_back({a, b, child, -1});
    return true;
}
