#pragma once
// A point of a track route: where the racing line is and which way it runs there.
#include "engine/math/Vector3.h"

struct RoutePoint {
    Vector3 position;  // world position on the route, m
    Vector3 direction; // unit vector along the route at that position (zero on a degenerate route)

    RoutePoint() = default;
    RoutePoint(const Vector3& position_, const Vector3& direction_)
        : position(position_), direction(direction_) {}
};
