#pragma once
// A wheel's normalised physical configuration, mapped onto a wheel collider by the wheel configurator.
// A new record is all zero and false.
#include "engine/math/Vector3.h"

namespace Zel_Physics::Wheel {

struct Zel_WheelColliderConfig {
    bool IsFoldout = false;       // editor display state only; no effect on play
    bool IsFullConfig = false;    // true: Mass..TargetPoint are applied too; false: only the two frictions
    float Mass = 0;               // wheel mass, kg
    float Radius = 0;             // wheel radius, m
    float WheelDampingRate = 0;   // wheel rotation damping
    float SuspensionDistance = 0; // suspension travel, m
    float ForceAppPointDistance =
        0;                      // where suspension and tyre forces act, from the wheel's rest position, m
    Vector3 Center;             // wheel centre in the collider's local space, m
    float Spring = 0;           // suspension spring, normalised 0..1 (0 .. 60000 N/m)
    float Damper = 0;           // suspension damper, normalised 0..1 (0 .. 10000 N·s/m)
    float TargetPoint = 0;      // suspension rest position, 0..1 of the travel
    float ForwardFriction = 0;  // longitudinal grip, normalised 0..1
    float SidewaysFriction = 0; // lateral grip, normalised 0..1
};

} // namespace Zel_Physics::Wheel
