#include "engine/physics/SingleShapeBodyAlgorithm.h"

#include <btBulletCollisionCommon.h>

#include <new>
#include <optional>

namespace {

const btCompoundShape& CompoundOf(const btCollisionObjectWrapper& side) {
    return *static_cast<const btCompoundShape*>(side.getCollisionShape());
}

bool SingleShape(const btCollisionObjectWrapper& side) {
    const btCollisionShape* shape = side.getCollisionShape();
    return shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE &&
           static_cast<const btCompoundShape*>(shape)->getNumChildShapes() == 1;
}

// One side of the pair: its compound's shape at its place in the world (as the library's compound algorithms
// present a child: child index 0 of the object), or the object itself.
struct Side {
    std::optional<btTransform> pose; // the child's world pose, for a single-shape compound
    std::optional<btCollisionObjectWrapper> child;
    const btCollisionObjectWrapper* wrapper = nullptr;

    // `childOffset`: the wrapper carries the child's offset in its compound, as the library's algorithm for a
    // compound against a plain shape gives it (its compound-against-compound one does not).
    Side(const btCollisionObjectWrapper* object, bool childOffset) : wrapper(object) {
        if (!SingleShape(*object)) return;
        const btCompoundShape& compound = CompoundOf(*object);
        const btTransform& local = compound.getChildTransform(0);
        pose = object->getWorldTransform() * local;
        if (childOffset)
            child.emplace(object, compound.getChildShape(0), object->getCollisionObject(), *pose, local, -1,
                          0);
        else
            child.emplace(object, compound.getChildShape(0), object->getCollisionObject(), *pose, -1, 0);
        wrapper = &*child;
    }
    bool unwrapped() const { return child.has_value(); }
};

// The shape's bounds in its compound's frame, as the compound's bounds tree holds them.
void ChildBounds(const btCollisionObjectWrapper& compoundSide, btVector3& low, btVector3& high) {
    const btCompoundShape& compound = CompoundOf(compoundSide);
    compound.getChildShape(0)->getAabb(compound.getChildTransform(0), low, high);
}

// The library's compound algorithms first ask the compound's bounds tree, in the compound's frame, whether
// the other side reaches the child: the other object's bounds there, or the other compound's child's bounds
// carried over into this frame.
bool MeetInCompoundFrame(const btCollisionObjectWrapper& compoundSide,
                         const btCollisionObjectWrapper& other) {
    btTransform otherInCompound = compoundSide.getWorldTransform().inverse() * other.getWorldTransform();
    btVector3 low, high, childLow, childHigh;
    if (SingleShape(other)) {
        btVector3 otherLow, otherHigh;
        ChildBounds(other, otherLow, otherHigh);
        btTransformAabb(otherLow, otherHigh, 0, otherInCompound, low, high);
    } else {
        other.getCollisionShape()->getAabb(otherInCompound, low, high);
    }
    ChildBounds(compoundSide, childLow, childHigh);
    return TestAabbAgainstAabb2(low, high, childLow, childHigh);
}

} // namespace

btCollisionAlgorithm*
SingleShapeBodyAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                               const btCollisionObjectWrapper* body0,
                                                               const btCollisionObjectWrapper* body1) {
    auto acceptable = [](const btCollisionObjectWrapper* side) {
        return side->getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE || SingleShape(*side);
    };
    if (!acceptable(body0) || !acceptable(body1))
        return m_Fallback->CreateCollisionAlgorithm(info, body0, body1);
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SingleShapeBodyAlgorithm));
    return new (memory) SingleShapeBodyAlgorithm(info, body0, body1);
}

SingleShapeBodyAlgorithm::SingleShapeBodyAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(info, body0, body1) {}

SingleShapeBodyAlgorithm::~SingleShapeBodyAlgorithm() {
    ForgetShapePair();
}

void SingleShapeBodyAlgorithm::ForgetShapePair() {
    if (!m_ShapePair) return;
    m_ShapePair->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(m_ShapePair);
    m_ShapePair = nullptr;
}

void SingleShapeBodyAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                const btCollisionObjectWrapper* body1,
                                                const btDispatcherInfo& dispatchInfo,
                                                btManifoldResult* resultOut) {
    // The objects' own bounds (kept by the broadphase) hold their shapes' bounds: apart, so are the shapes.
    const btBroadphaseProxy* proxy0 = body0->getCollisionObject()->getBroadphaseHandle();
    const btBroadphaseProxy* proxy1 = body1->getCollisionObject()->getBroadphaseHandle();
    if (!TestAabbAgainstAabb2(proxy0->m_aabbMin, proxy0->m_aabbMax, proxy1->m_aabbMin, proxy1->m_aabbMax)) {
        ForgetShapePair();
        return;
    }
    const bool both = SingleShape(*body0) && SingleShape(*body1);
    Side a(body0, !both), b(body1, !both);
    // Contacts kept from the step before move with the bodies first, as the compound algorithms do.
    if (m_ShapePair) {
        m_Manifolds.resize(0);
        m_ShapePair->getAllContactManifolds(m_Manifolds);
        for (int i = 0; i < m_Manifolds.size(); ++i)
            if (m_Manifolds[i]->getNumContacts()) {
                resultOut->setPersistentManifold(m_Manifolds[i]);
                resultOut->refreshContactPoints();
                resultOut->setPersistentManifold(nullptr);
            }
    }
    // The library's compound algorithms keep a shape pair's algorithm (and its contacts) only while the
    // shapes' bounds overlap, and skip a step whose compound-frame test fails.
    btVector3 lowA, highA, lowB, highB;
    a.wrapper->getCollisionShape()->getAabb(a.wrapper->getWorldTransform(), lowA, highA);
    b.wrapper->getCollisionShape()->getAabb(b.wrapper->getWorldTransform(), lowB, highB);
    if (!TestAabbAgainstAabb2(lowA, highA, lowB, highB)) {
        ForgetShapePair();
        return;
    }
    if (!(a.unwrapped() ? MeetInCompoundFrame(*body0, *body1) : MeetInCompoundFrame(*body1, *body0))) return;
    // The compound's child goes first, as the library's compound algorithm passes it.
    const bool childFirst = a.unwrapped();
    const btCollisionObjectWrapper* first = childFirst ? a.wrapper : b.wrapper;
    const btCollisionObjectWrapper* second = childFirst ? b.wrapper : a.wrapper;
    if (!m_ShapePair)
        m_ShapePair = m_dispatcher->findAlgorithm(first, second, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    const btCollisionObjectWrapper* keep0 = resultOut->getBody0Wrap();
    const btCollisionObjectWrapper* keep1 = resultOut->getBody1Wrap();
    if (a.unwrapped()) {
        resultOut->setBody0Wrap(a.wrapper);
        resultOut->setShapeIdentifiersA(-1, 0);
    }
    if (b.unwrapped()) {
        resultOut->setBody1Wrap(b.wrapper);
        resultOut->setShapeIdentifiersB(-1, 0);
    }
    m_ShapePair->processCollision(first, second, dispatchInfo, resultOut);
    resultOut->setBody0Wrap(keep0);
    resultOut->setBody1Wrap(keep1);
}

btScalar SingleShapeBodyAlgorithm::calculateTimeOfImpact(btCollisionObject*, btCollisionObject*,
                                                         const btDispatcherInfo&, btManifoldResult*) {
    return 1; // never asked: the world runs discrete collision only
}

void SingleShapeBodyAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (m_ShapePair) m_ShapePair->getAllContactManifolds(manifolds);
}
