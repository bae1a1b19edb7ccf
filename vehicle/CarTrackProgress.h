#pragma once
// What a car needs from its track-progress component to be put back on the road: how far along the route
// it has come and the route point of its best progress. The race's progress component implements it.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class CarTrackProgress : public Behaviour {
public:
    struct ResetPoint {
        Vector3 position;  // on the route, world
        Vector3 direction; // the route's direction there
    };

    // Largest progress along the route so far, m; 0 until the car has advanced.
    virtual float LastCorrectProgressDistance() const = 0;
    // Where a reset car is put back.
    virtual ResetPoint LastCorrectPosition() const = 0;
};
