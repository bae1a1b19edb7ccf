#pragma once
// Turns the physics library's contact manifolds after a step into enter, stay and exit notifications by
// comparing the touching pairs with those of the step before. Notifications wait until Deliver, after the
// step. Buffers are reused, so a settled scene allocates nothing here.
#include "engine/physics/Collision.h"

#include <array>
#include <vector>

class btCollisionObject;
class RigidBody;
class TriggerDispatcher;
struct PhysicsHandle;

class ContactTracker {
public:
    // Room for a busy scene up front, so that new contacts rarely grow the lists mid-race.
    static constexpr int ReservedPairs = 128;
    ContactTracker();

    // Touching pairs and their contacts from the dispatcher's manifolds, and the trigger overlaps it settled
    // itself; queues the notifications.
    void Gather(const TriggerDispatcher& dispatcher);
    void Deliver();
    // The object leaves the world: its pairs end silently and its pending notifications are dropped.
    void Forget(const btCollisionObject* object);

private:
    struct RawContact {
        Vector3 pointA, pointB;
        Vector3 normalOnB; // from B towards A
        float distance = 0;
        int childA = 0, childB = 0;
    };
    // Two objects touching, with their contacts in the step's contact list. Small, so sorting moves little.
    struct Pair {
        const btCollisionObject* a = nullptr; // a < b; both null once forgotten
        const btCollisionObject* b = nullptr;
        bool trigger = false;
        int count = 0; // contacts
        int first = 0; // index of the first in the list's contacts
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool SameObjects(const Pair& o) const { return a == o.a && b == o.b; }
    };
    // The touching pairs of one step, sorted and one per two objects, and their contacts.
    struct Touching {
        std::vector<Pair> pairs;
        std::vector<RawContact> contacts;
        void Clear();
        void Reserve();
    };
    enum class Kind { Enter, Stay, Exit };
    // A notification to send: the pair as the step that saw it last (the newest, or for an exit the one
    // before).
    struct Pending {
        Kind kind;
        int list;  // index in m_Steps
        int index; // in its pairs
    };

    // Velocity of a side at a world point: before the step for an impact, else now.
    static Vector3 VelocityAt(const RigidBody* body, const Vector3& point, bool beforeStep);
    void Send(Kind kind, const Pair& pair, const RawContact* contacts);
    void SendTrigger(Kind kind, const Pair& pair, const RawContact* contacts);
    void SendCollision(Kind kind, const Pair& pair, const RawContact* contacts);
    // The collision record from side A's point of view (`flip` for side B's).
    void FillCollision(Collision& collision, const Pair& pair, const RawContact* contacts, bool flip,
                       bool impact) const;

    Touching m_Found;                // this step's pairs as found, one per manifold or trigger overlap
    std::array<Touching, 2> m_Steps; // the newest step's touching pairs and the step's before
    int m_Newest = 0;                // which of m_Steps is the newest
    std::vector<Pending> m_Pending;
};
