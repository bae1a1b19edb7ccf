#pragma once
// From a physics-library collision object (and a compound child index) back to our components.
#include "engine/physics/PhysicsHandle.h"

class btCollisionObject;
class Collider;
class RigidBody;

const PhysicsHandle* HandleOf(const btCollisionObject* object);
// The collider an object stands for; for a body, its compound child `child` (the first if out of range).
Collider* ColliderOf(const btCollisionObject* object, int child);
RigidBody* BodyOf(const btCollisionObject* object);
