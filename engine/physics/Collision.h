#pragma once
// A contact between two colliders as a behaviour receives it, from its own side. Transient: valid during
// the notification only; keep a Ref to what you need beyond it.
#include "engine/math/Vector3.h"

#include <array>

class Collider;
class GameObject;
class RigidBody;

struct ContactPoint {
    Vector3 point;        // world
    Vector3 normal;       // pointing from the other collider towards this one
    float separation = 0; // negative while penetrating, m
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

class Collision {
public:
    static constexpr int MaxContacts = 8;

    Collider* collider() const { return m_Collider; }    // the collider hit
    GameObject* gameObject() const;                      // its object (layer, tag)
    RigidBody* rigidBody() const { return m_RigidBody; } // its body, or null for scenery
    // Velocity of the other side relative to this one at the first contact, m/s; for a new contact the
    // velocities from before the step, so it measures the impact.
    const Vector3& relativeVelocity() const { return m_RelativeVelocity; }
    int contactCount() const { return m_ContactCount; }
    const ContactPoint& GetContact(int index) const { return m_Contacts[static_cast<size_t>(index)]; }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    Collider* m_Collider = nullptr;
    RigidBody* m_RigidBody = nullptr;
    Vector3 m_RelativeVelocity;
    std::array<ContactPoint, MaxContacts> m_Contacts{};
    int m_ContactCount = 0;
};
