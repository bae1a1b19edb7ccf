#pragma once
// The data of a car's drivable template: body, mass, wheels and the car's own tuning records. Plain
// data; the vehicle code builds the car object from it. The template is stored inside its car preset
// and its name, for creating networked copies, is the car preset's asset name.
#include "balance/CarConfig.h"
#include "balance/CarDriftConfig.h"
#include "balance/Zel_WheelColliderConfig.h"
#include "engine/math/Vector3.h"

// The two wheels of one axle. The right wheel mirrors the left one in x.
struct CarAxleTemplate {
    Vector3 Position; // centre of the left wheel at rest, car space, m (x < 0)
    Zel_Physics::Wheel::Zel_WheelColliderConfig
        WheelConfig;                   // the wheel's full configuration (IsFullConfig true)
    float SlipForGenerateParticle = 0; // smoothed slip above which the wheel smokes and leaves a trail
    Vector3 TrailOffset;               // added to a skid trail's local position once attached, m
};

struct CarTemplate {
    float Mass = 0;          // rigid body mass, kg
    Vector3 BodySize;        // width, height, length of the body's collision box, m
    Vector3 BodyCenter;      // centre of that box, car space, m
    Vector3 COM;             // centre of mass, car space, m
    float AirDragArea = 0;   // drag coefficient times frontal area, Cd·A, m²; bounds the top speed
    float DownforceArea = 0; // lift coefficient times wing area, Cl·A, m²; presses the car down at speed
    CarAxleTemplate FrontWheels;
    CarAxleTemplate RearWheels;
    ::CarConfig CarConfig;           // engine, gearbox and brakes
    ::CarDriftConfig CarDriftConfig; // steering and assists until a mode replaces it at race start
};
