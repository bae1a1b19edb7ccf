#pragma once
// A box in the world by its centre, unit axes and half extents, and the exact test of whether two such boxes
// overlap. Triggers ask only that, so they skip the library's full contact manifold.
#include "engine/math/Vector3.h"

#include <array>

struct BoxVolume {
    Vector3 centre;                // world, m
    std::array<Vector3, 3> axes{}; // unit, mutually perpendicular (the box's right, up and forward)
    Vector3 halfExtents;           // along each axis, m

    // True when the boxes share any volume, touching faces included: no axis of either box nor any cross
    // product of an axis of each separates them.
    static bool Overlap(const BoxVolume& a, const BoxVolume& b);
};
