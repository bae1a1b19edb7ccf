/*
 * Keeps a collider registered with the current physics world while enabled; setters only flag the
 * shape and the world as dirty.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

Collider::Collider() = default;

Collider::~Collider() {
    if (m_World) m_World->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == m_IsTrigger) return;
    m_IsTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    m_Center = center;
    ShapeChanged();
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (m_World) m_World->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    m_ShapeDirty = true;
    if (m_World) m_World->MarkDirty();
}

// By default a moving body gets the ordinary shape; only a shape that cannot move needs an
// override.
std::unique_ptr<btCollisionShape> Collider::CreateMovableShape(const Vector3& scale) const {
    return CreateShape(scale);
}
