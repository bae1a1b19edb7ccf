#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLookup.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TriggerDispatcher.h"

#include <algorithm>

namespace {

// Contact points persist a little beyond touching; closer than this counts as touching, m.
constexpr float TouchingDistance = 0.002f;
// A trigger counts only real overlap.
constexpr float OverlapDistance = 0.0f;

// The objects a side's notifications go to: the collider's own object, and its body's if that differs.
template <class Send> void ForEachReceiver(Collider* collider, Send send) {
    if (!collider) return;
    GameObject* own = collider->gameObject();
    send(*own);
    RigidBody* body = collider->attachedRigidBody();
    if (body && body->gameObject() != own) send(*body->gameObject());
}

} // namespace

// Velocity of a side at a world point: before the step for an impact, else now.
Vector3 ContactTracker::VelocityAt(const RigidBody* body, const Vector3& point, bool beforeStep) {
    if (!body) return Vector3::zero();
    if (!beforeStep) return body->GetPointVelocity(point);
    Vector3 arm = point - body->worldCenterOfMass();
    return body->m_PreStepVelocity + Vector3::Cross(body->m_PreStepAngularVelocity, arm);
}

ContactTracker::ContactTracker() {
    m_Current.reserve(ReservedPairs);
    m_Previous.reserve(ReservedPairs);
    m_Pending.reserve(2 * ReservedPairs);
}

GameObject* Collision::gameObject() const { return m_Collider ? m_Collider->gameObject() : nullptr; }

void ContactTracker::AddContacts(Pair& into, const Pair& from) {
    for (int i = 0; i < from.count && into.count < Collision::MaxContacts; ++i)
        into.contacts[static_cast<size_t>(into.count++)] = from.contacts[static_cast<size_t>(i)];
}

void ContactTracker::Gather(const TriggerDispatcher& dispatcher) {
    m_Current.clear();
    int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        const PhysicsHandle* ha = HandleOf(a);
        const PhysicsHandle* hb = HandleOf(b);
        if (!ha || !hb) continue;
        Pair pair;
        pair.trigger = ha->trigger || hb->trigger;
        float touching = pair.trigger ? OverlapDistance : TouchingDistance;
        bool swap = b < a;
        pair.a = swap ? b : a;
        pair.b = swap ? a : b;
        for (int i = 0; i < manifold->getNumContacts() && pair.count < Collision::MaxContacts; ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            if (p.getDistance() > touching) continue;
            RawContact& c = pair.contacts[static_cast<size_t>(pair.count++)];
            c.distance = p.getDistance();
            c.pointA = FromBullet(swap ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
            c.pointB = FromBullet(swap ? p.getPositionWorldOnA() : p.getPositionWorldOnB());
            c.normalOnB = FromBullet(swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
            c.childA = swap ? p.m_index1 : p.m_index0;
            c.childB = swap ? p.m_index0 : p.m_index1;
        }
        if (pair.count > 0) m_Current.push_back(pair);
    }
    for (const TriggerDispatcher::Overlap& overlap : dispatcher.overlaps()) {
        Pair pair;
        pair.trigger = true;
        bool swap = overlap.b < overlap.a;
        pair.a = swap ? overlap.b : overlap.a;
        pair.b = swap ? overlap.a : overlap.b;
        pair.count = 1;
        pair.contacts[0].childA = swap ? overlap.childB : overlap.childA;
        pair.contacts[0].childB = swap ? overlap.childA : overlap.childB;
        m_Current.push_back(pair);
    }
    // One pair per two objects, however many manifolds (compound children) they share.
    std::sort(m_Current.begin(), m_Current.end());
    size_t kept = 0;
    for (size_t i = 0; i < m_Current.size(); ++i) {
        if (kept > 0 && m_Current[kept - 1].SameObjects(m_Current[i]))
            AddContacts(m_Current[kept - 1], m_Current[i]);
        else
            m_Current[kept++] = m_Current[i];
    }
    m_Current.resize(kept);

    // Compare with the step before (both sorted).
    size_t i = 0, j = 0;
    while (i < m_Current.size() || j < m_Previous.size()) {
        if (j == m_Previous.size() || (i < m_Current.size() && m_Current[i] < m_Previous[j])) {
            m_Pending.push_back({Kind::Enter, m_Current[i++]});
        } else if (i == m_Current.size() || m_Previous[j] < m_Current[i]) {
            m_Pending.push_back({Kind::Exit, m_Previous[j++]});
        } else {
            if (!m_Current[i].trigger) m_Pending.push_back({Kind::Stay, m_Current[i]});
            ++i;
            ++j;
        }
    }
    m_Previous.swap(m_Current);
}

void ContactTracker::Forget(const btCollisionObject* object) {
    auto involves = [object](const Pair& p) { return p.a == object || p.b == object; };
    m_Previous.erase(std::remove_if(m_Previous.begin(), m_Previous.end(), involves), m_Previous.end());
    // Pending ones may be mid-delivery: blank them instead of moving the list under the sender.
    for (Pending& p : m_Pending)
        if (involves(p.pair)) p.pair.a = p.pair.b = nullptr;
}

void ContactTracker::Deliver() {
    // Index loop: a receiver may disable a collider, which blanks entries but never moves them.
    for (size_t i = 0; i < m_Pending.size(); ++i) {
        if (!m_Pending[i].pair.a) continue;
        Pending pending = m_Pending[i];
        Send(pending);
    }
    m_Pending.clear();
}

void ContactTracker::Send(const Pending& pending) {
    if (pending.pair.trigger)
        SendTrigger(pending.kind, pending.pair);
    else
        SendCollision(pending.kind, pending.pair);
}

void ContactTracker::SendTrigger(Kind kind, const Pair& pair) {
    const RawContact& first = pair.contacts[0];
    Collider* a = ColliderOf(pair.a, first.childA);
    Collider* b = ColliderOf(pair.b, first.childB);
    if (!a || !b) return;
    Ref<Collider> refA(a), refB(b);
    auto deliver = [kind](Collider* side, Collider& other) {
        ForEachReceiver(side, [&](GameObject& go) {
            if (kind == Kind::Enter)
                go.SendTriggerEnter(other);
            else
                go.SendTriggerExit(other);
        });
    };
    deliver(a, *b);
    if (refA && refB) deliver(b, *a);
}

void ContactTracker::FillCollision(Collision& collision, const Pair& pair, bool flip, bool impact) const {
    const RawContact& first = pair.contacts[0];
    Collider* self = ColliderOf(flip ? pair.b : pair.a, flip ? first.childB : first.childA);
    Collider* other = ColliderOf(flip ? pair.a : pair.b, flip ? first.childA : first.childB);
    collision.m_Collider = other;
    collision.m_RigidBody = other ? other->attachedRigidBody() : nullptr;
    collision.m_ContactCount = pair.count;
    for (int i = 0; i < pair.count; ++i) {
        const RawContact& c = pair.contacts[static_cast<size_t>(i)];
        ContactPoint& p = collision.m_Contacts[static_cast<size_t>(i)];
        p.point = flip ? c.pointB : c.pointA;
        p.normal = flip ? -c.normalOnB : c.normalOnB;
        p.separation = c.distance;
        p.thisCollider = ColliderOf(flip ? pair.b : pair.a, flip ? c.childB : c.childA);
        p.otherCollider = ColliderOf(flip ? pair.a : pair.b, flip ? c.childA : c.childB);
    }
    Vector3 at = collision.m_Contacts[0].point;
    RigidBody* selfBody = self ? self->attachedRigidBody() : nullptr;
    collision.m_RelativeVelocity =
        VelocityAt(collision.m_RigidBody, at, impact) - VelocityAt(selfBody, at, impact);
}

void ContactTracker::SendCollision(Kind kind, const Pair& pair) {
    const RawContact& first = pair.contacts[0];
    Collider* a = ColliderOf(pair.a, first.childA);
    Collider* b = ColliderOf(pair.b, first.childB);
    if (!a || !b) return;
    Ref<Collider> refA(a), refB(b);
    bool impact = kind == Kind::Enter;
    auto deliver = [kind](Collider* side, const Collision& collision) {
        ForEachReceiver(side, [&](GameObject& go) {
            if (kind == Kind::Enter)
                go.SendCollisionEnter(collision);
            else if (kind == Kind::Stay)
                go.SendCollisionStay(collision);
            else
                go.SendCollisionExit(collision);
        });
    };
    Collision forA, forB;
    FillCollision(forA, pair, false, impact);
    FillCollision(forB, pair, true, impact);
    deliver(a, forA);
    if (refA && refB) deliver(b, forB);
}
