#pragma once
// Result of a ray or sphere cast. Transient: the pointers are valid until objects are destroyed.
#include "engine/math/Vector3.h"

class Collider;
class RigidBody;

struct RaycastHit {
    Vector3 point;                  // world, on the surface hit
    Vector3 normal;                 // surface normal there
    float distance = 0;             // along the cast from its origin, m
    Collider* collider = nullptr;   // the collider hit
    RigidBody* rigidBody = nullptr; // its body, or null for scenery
};

enum class QueryTriggerInteraction { Ignore, Collide };
