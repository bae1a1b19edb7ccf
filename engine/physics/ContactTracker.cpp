/*
 * Finds which objects touch after a physics step and tells behaviours what changed since the step
 * before. Gather collects contacts into m_Found, merges them into one sorted list per step, and
 * walks that list against the previous one to queue notifications. Deliver then sends them,
 * building one collision record per side. Queued entries refer to m_Steps by index, and Gather
 * overwrites the older of the two lists, so Deliver has to run between one Gather and the next.
 * Forget may be called at any point between or during deliveries.
 */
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
    // Linear velocity plus spin around the centre of mass: turning at 2 rad/s about Y with an arm
    // of 1.5 m along X adds 3 m/s along Z.
    Vector3 arm = point - body->worldCenterOfMass();
    return body->m_PreStepVelocity + Vector3::Cross(body->m_PreStepAngularVelocity, arm);
}

void ContactTracker::Touching::Clear() {
    pairs.clear();
    contacts.clear();
}

void ContactTracker::Touching::Reserve() {
    pairs.reserve(ReservedPairs);
    contacts.reserve(static_cast<size_t>(ReservedPairs * Collision::MaxContacts));
}

ContactTracker::ContactTracker() {
    m_Found.Reserve();
    for (Touching& step : m_Steps)
        step.Reserve();
    // One comparison queues at most one notification per pair of either list, so two full lists of
    // 128 need 256 places.
    m_Pending.reserve(2 * ReservedPairs);
}

GameObject* Collision::gameObject() const {
    return m_Collider ? m_Collider->gameObject() : nullptr;
}

void ContactTracker::Gather(const TriggerDispatcher& dispatcher) {
    m_Found.Clear();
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
        // Ordering by address gives the same two objects the same a and b in every step, whichever
        // way round the library reports them. Whatever belongs to a side (points, normal,
        // children) has to be swapped along with them.
        bool swap = b < a;
        pair.a = swap ? b : a;
        pair.b = swap ? a : b;
        pair.first = static_cast<int>(m_Found.contacts.size());
        for (int i = 0; i < manifold->getNumContacts() && pair.count < Collision::MaxContacts; ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            // At a distance of 0.001 m a solid pair touches but a trigger pair does not; at -0.001
            // m both do. Rejected points do not use up the contact limit.
            if (p.getDistance() > touching) continue;
            RawContact& c = m_Found.contacts.emplace_back();
            ++pair.count;
            c.distance = p.getDistance();
            c.pointA = FromBullet(swap ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
            c.pointB = FromBullet(swap ? p.getPositionWorldOnA() : p.getPositionWorldOnB());
            c.normalOnB = FromBullet(swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
            c.childA = swap ? p.m_index1 : p.m_index0;
            c.childB = swap ? p.m_index0 : p.m_index1;
        }
        // A pair is stored only with at least one contact; the send functions read contacts[0]
        // without checking.
        if (pair.count > 0) m_Found.pairs.push_back(pair);
    }
    for (const TriggerDispatcher::Overlap& overlap : dispatcher.overlaps()) {
        Pair pair;
        pair.trigger = true;
        bool swap = overlap.b < overlap.a;
        pair.a = swap ? overlap.b : overlap.a;
        pair.b = swap ? overlap.a : overlap.b;
        pair.first = static_cast<int>(m_Found.contacts.size());
        pair.count = 1;
        // A placeholder contact that only carries the child indices needed to find the colliders;
        // its points, normal and distance stay at their defaults.
        RawContact& c = m_Found.contacts.emplace_back();
        c.childA = swap ? overlap.childB : overlap.childA;
        c.childB = swap ? overlap.childA : overlap.childB;
        m_Found.pairs.push_back(pair);
    }

    // One pair per two objects, however many manifolds (compound children) they share; their contacts in the
    // manifolds' order.
    std::sort(m_Found.pairs.begin(), m_Found.pairs.end(),
              [](const Pair& x, const Pair& y) { return x.SameObjects(y) ? x.first < y.first : x < y; });
    // The two lists take turns: the one from two steps ago is emptied and refilled, while the last
    // step's stays intact for the comparison and for exits still to be sent.
    const Touching& before = m_Steps[static_cast<size_t>(m_Newest)];
    const int newest = 1 - m_Newest;
    Touching& now = m_Steps[static_cast<size_t>(newest)];
    now.Clear();
    for (const Pair& found : m_Found.pairs) {
        // Sorting put equal objects side by side, so comparing with the last merged pair is
        // enough. Contacts are copied to make each merged pair's run contiguous: manifolds with 5
        // and 4 contacts give one pair with 8, the ninth being dropped.
        if (now.pairs.empty() || !now.pairs.back().SameObjects(found)) {
            Pair& pair = now.pairs.emplace_back(found);
            pair.first = static_cast<int>(now.contacts.size());
            pair.count = 0;
        }
        Pair& pair = now.pairs.back();
        for (int i = 0; i < found.count && pair.count < Collision::MaxContacts; ++i, ++pair.count)
            now.contacts.push_back(m_Found.contacts[static_cast<size_t>(found.first + i)]);
    }

    // Compare with the step before (both sorted; forgotten pairs of the step before are skipped).
    size_t i = 0, j = 0;
    // Blanked pairs hold null where a sorted address was, so comparing them would break the order
    // the walk below relies on.
    auto skipForgotten = [&] {
        while (j < before.pairs.size() && !before.pairs[j].a)
            ++j;
    };
    skipForgotten();
    // A merge of two sorted lists. With P < Q < R, before {P, Q} and now {Q, R}, it queues exit P,
    // stay Q, enter R.
    while (i < now.pairs.size() || j < before.pairs.size()) {
        if (j == before.pairs.size() || (i < now.pairs.size() && now.pairs[i] < before.pairs[j])) {
            m_Pending.push_back({Kind::Enter, newest, static_cast<int>(i++)});
        } else if (i == now.pairs.size() || before.pairs[j] < now.pairs[i]) {
            m_Pending.push_back({Kind::Exit, m_Newest, static_cast<int>(j++)});
        } else {
            // Triggers get no stay notification; the pair is still stepped over in both lists.
            if (!now.pairs[i].trigger) m_Pending.push_back({Kind::Stay, newest, static_cast<int>(i)});
            ++i;
            ++j;
        }
        skipForgotten();
    }
    // Switched only after the walk, because exits are queued with the old m_Newest as their list.
    m_Newest = newest;
}

// Blanking both lists also keeps the next Gather from reporting an exit; if the same object
// touches something again later, that counts as a new enter.
void ContactTracker::Forget(const btCollisionObject* object) {
    // Blanked, not removed: notifications waiting (maybe mid-delivery) refer to the pairs by place.
    for (Touching& step : m_Steps)
        for (Pair& p : step.pairs)
            if (p.a == object || p.b == object) p.a = p.b = nullptr;
}

void ContactTracker::Deliver() {
    // Index loop: a receiver may disable a collider, which blanks pairs but never moves them.
    for (size_t i = 0; i < m_Pending.size(); ++i) {
        const Pending pending = m_Pending[i];
        const Touching& step = m_Steps[static_cast<size_t>(pending.list)];
        // A copy, so that Forget, called from a receiver, cannot blank the pair while it is being
        // sent.
        const Pair pair = step.pairs[static_cast<size_t>(pending.index)];
        if (!pair.a) continue;
        Send(pending.kind, pair, &step.contacts[static_cast<size_t>(pair.first)]);
    }
    m_Pending.clear();
}

void ContactTracker::Send(Kind kind, const Pair& pair, const RawContact* contacts) {
    if (pair.trigger)
        SendTrigger(kind, pair, contacts);
    else
        SendCollision(kind, pair, contacts);
}

void ContactTracker::SendTrigger(Kind kind, const Pair& pair, const RawContact* contacts) {
    const RawContact& first = contacts[0];
    // When compounds touch through several children, the first contact decides which child
    // colliders are named.
    Collider* a = ColliderOf(pair.a, first.childA);
    Collider* b = ColliderOf(pair.b, first.childB);
    if (!a || !b) return;
    // Receivers run behaviour code that may destroy either collider, so both refs are tested again
    // before the second side is told.
    Ref<Collider> refA(a), refB(b);
    auto deliver = [kind](Collider* side, Collider& other) {
        ForEachReceiver(side, [&](GameObject& go) {
            // Whatever is not an enter is an exit here, since Gather queues no stay for triggers.
            if (kind == Kind::Enter)
                go.SendTriggerEnter(other);
            else
                go.SendTriggerExit(other);
        });
    };
    deliver(a, *b);
    if (refA && refB) deliver(b, *a);
}

// Both sides read the same raw contacts. Side A takes them as stored, as normalOnB already points
// from the other side to this one; side B takes its own point, the reversed normal and the
// children exchanged.
void ContactTracker::FillCollision(Collision& collision, const Pair& pair, const RawContact* contacts,
                                   bool flip, bool impact) const {
    const RawContact& first = contacts[0];
    Collider* self = ColliderOf(flip ? pair.b : pair.a, flip ? first.childB : first.childA);
    Collider* other = ColliderOf(flip ? pair.a : pair.b, flip ? first.childA : first.childB);
    collision.m_Collider = other;
    collision.m_RigidBody = other ? other->attachedRigidBody() : nullptr;
    collision.m_ContactCount = pair.count;
    for (int i = 0; i < pair.count; ++i) {
        const RawContact& c = contacts[i];
        ContactPoint& p = collision.m_Contacts[static_cast<size_t>(i)];
        p.point = flip ? c.pointB : c.pointA;
        p.normal = flip ? -c.normalOnB : c.normalOnB;
        p.separation = c.distance;
        p.thisCollider = ColliderOf(flip ? pair.b : pair.a, flip ? c.childB : c.childA);
        p.otherCollider = ColliderOf(flip ? pair.a : pair.b, flip ? c.childA : c.childB);
    }
    Vector3 at = collision.m_Contacts[0].point;
    RigidBody* selfBody = self ? self->attachedRigidBody() : nullptr;
    // Other minus own: a body moving at 20 m/s along X into scenery sees -20 along X, and an
    // attached body on the other side would see +20.
    collision.m_RelativeVelocity =
        VelocityAt(collision.m_RigidBody, at, impact) - VelocityAt(selfBody, at, impact);
}

void ContactTracker::SendCollision(Kind kind, const Pair& pair, const RawContact* contacts) {
    const RawContact& first = contacts[0];
    Collider* a = ColliderOf(pair.a, first.childA);
    Collider* b = ColliderOf(pair.b, first.childB);
    if (!a || !b) return;
    Ref<Collider> refA(a), refB(b);
    // Only a new contact uses the velocities from before the step, as the solver has already
    // changed the current ones. An exit combines the contacts of the last touching step with
    // current velocities.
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
    // Both records are filled before anything is sent, so what side A's receivers do to velocities
    // does not alter side B's record.
    Collision forA, forB;
    FillCollision(forA, pair, contacts, false, impact);
    FillCollision(forB, pair, contacts, true, impact);
    deliver(a, forA);
    if (refA && refB) deliver(b, forB);
}
