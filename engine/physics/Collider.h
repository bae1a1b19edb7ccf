#pragma once
// Base of every collision shape on a game object. A collider under a rigid body (on its object or a child)
// becomes part of that body; without one it is static scenery. A trigger reports objects entering and
// leaving it and stops nothing.
#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsHandle.h"

#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;
class PhysicsWorld;
class RigidBody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape in the object's local space (scaled with the object), m.
    const Vector3& center() const { return m_Center; }
    void SetCenter(const Vector3& center);

    // The rigid body this collider belongs to, or null for static scenery and stand-alone triggers.
    RigidBody* attachedRigidBody() const { return m_Body; }

protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;
    // Called by derived setters: the shape is rebuilt before the next step or query.
    void ShapeChanged();
    // The shape in the object's space with its world scale applied, centre not included.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // Triangle meshes cannot move; they fall back to their convex hull on a rigid body.
    virtual std::unique_ptr<btCollisionShape> CreateMovableShape(const Vector3& scale) const;

private:
    friend class PhysicsWorld;

    bool m_IsTrigger = false;
    Vector3 m_Center;

    // Kept by the physics world.
    PhysicsWorld* m_World = nullptr;             // the world this collider is registered with
    RigidBody* m_Body = nullptr;                 // body whose compound holds the shape, if any
    int m_ChildIndex = -1;                       // index in that compound
    std::unique_ptr<btCollisionShape> m_Shape;   // built on demand
    std::unique_ptr<btCollisionObject> m_Object; // own collision object: static scenery or a trigger
    PhysicsHandle m_Handle;
    std::uint64_t m_SeenVersion = 0; // transform version when last synchronised
    bool m_ShapeDirty = true;
};
