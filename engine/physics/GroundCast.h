#pragma once
// The wheels' ground cast: the first solid thing a small sphere meets on its way down the strut. Boxes and
// triangle meshes, the ground of every track, are swept exactly (SphereSweep); anything else goes through the
// physics library's own convex cast. Private to engine/physics.
#include "engine/physics/SphereSweep.h"

#include <cstdint>

class btCollisionObject;
class btCollisionWorld;

struct GroundHit {
    SweepContact contact;                      // world
    const btCollisionObject* object = nullptr; // what was met; null when nothing was
    int child = 0;                             // the triangle of a mesh, the child of a compound
};

// Sweeps a sphere of `radius` from `from` to `to` through the world: solid things on layers in `mask`,
// never `self`. True when something was met; `hit` then holds the nearest contact.
bool CastGround(btCollisionWorld& world, float radius, const Vector3& from, const Vector3& to,
                const btCollisionObject* self, std::uint32_t mask, GroundHit& hit);
