#pragma once
// A wheel's ground contact as the wheel collider reports it after a physics step.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Collider;

struct WheelHit {
    Vector3 point;          // contact point on the ground, world
    Vector3 normal;         // ground normal at the contact
    Vector3 forwardDir;     // the tyre's rolling direction in the ground plane (steer included)
    Vector3 sidewaysDir;    // the tyre's sideways direction in the ground plane, to the right
    float force = 0;        // tyre load: the suspension force along the ground normal, N
    float forwardSlip = 0;  // (spin speed - ground speed) / speed: positive under traction, negative braking
    float sidewaysSlip = 0; // slip angle, radians: positive when the tyre slides to its right
    Ref<Collider> collider; // what the wheel stands on; none once that collider is destroyed
};
