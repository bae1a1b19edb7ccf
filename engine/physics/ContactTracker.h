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
    struct Pair {
        const btCollisionObject* a = nullptr; // a < b
        const btCollisionObject* b = nullptr;
        bool trigger = false;
        int count = 0;
        std::array<RawContact, Collision::MaxContacts> contacts{};
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool SameObjects(const Pair& o) const { return a == o.a && b == o.b; }
    };
    enum class Kind { Enter, Stay, Exit };
    struct Pending {
        Kind kind;
        Pair pair;
    };

    static void AddContacts(Pair& into, const Pair& from);
    // Velocity of a side at a world point: before the step for an impact, else now.
    static Vector3 VelocityAt(const RigidBody* body, const Vector3& point, bool beforeStep);
    void Send(const Pending& pending);
    void SendTrigger(Kind kind, const Pair& pair);
    void SendCollision(Kind kind, const Pair& pair);
    // The collision record from side A's point of view (`flip` for side B's).
    void FillCollision(Collision& collision, const Pair& pair, bool flip, bool impact) const;

    std::vector<Pair> m_Current;
    std::vector<Pair> m_Previous;
    std::vector<Pending> m_Pending;
};
