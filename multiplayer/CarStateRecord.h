#pragma once
// One record of a networked car's stream: the owner's body state and inputs, seven values in the order
// they travel. A replica only applies records that describe a car that could exist.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <optional>

struct CarStateRecord {
    Vector3 Position;        // world, m
    Quaternion Rotation;     // world
    Vector3 Velocity;        // world, m/s
    float AngularSpeedY = 0; // about the vertical axis, rad/s
    float Horizontal = 0;    // steering, -1 .. 1
    float Vertical = 0;      // throttle / reverse, -1 .. 1
    bool Brake = false;      // handbrake

    // The record as a replica may use it: none when a value is non-finite or out of any car's reach;
    // the rotation comes back normalised and the inputs clamped to their range.
    std::optional<CarStateRecord> Checked() const;
    // Where the owner's car is `lag` seconds after the record was sent, carried on by its velocities.
    CarStateRecord Extrapolated(float lag) const;
};
