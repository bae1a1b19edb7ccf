/*
 * Follows a library object's user pointer to its PhysicsHandle and from there to a collider or
 * body. A null object or one without a handle gives null.
 */
#include "engine/physics/PhysicsLookup.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

#include <btBulletCollisionCommon.h>

const PhysicsHandle* HandleOf(const btCollisionObject* object) {
    return object ? static_cast<const PhysicsHandle*>(object->getUserPointer()) : nullptr;
}

Collider* ColliderOf(const btCollisionObject* object, int child) {
    const PhysicsHandle* handle = HandleOf(object);
    if (!handle) return nullptr;
    if (handle->collider) return handle->collider;
    if (!handle->body) return nullptr;
    // The child index fits this list because RebuildBody adds the compound's children in the
    // list's order.
    const auto& colliders = handle->body->colliders();
    if (colliders.empty()) return nullptr;
    return child >= 0 && child < static_cast<int>(colliders.size()) ? colliders[static_cast<size_t>(child)]
                                                                    : colliders.front();
}

RigidBody* BodyOf(const btCollisionObject* object) {
    const PhysicsHandle* handle = HandleOf(object);
    if (!handle) return nullptr;
    if (handle->body) return handle->body;
    // A trigger below a body has its own object, so its body is found through the collider.
    return handle->collider ? handle->collider->attachedRigidBody() : nullptr;
}
