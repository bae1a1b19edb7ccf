#pragma once
// The wheel physics of one car for one physics step: suspension, tyre forces and wheel spin over a number of
// sub-steps, against a locally predicted chassis motion. The summed impulses go to the physics engine once,
// before it integrates the body. Knows nothing of the physics engine or of game objects.
#include "engine/physics/WheelHit.h"
#include "engine/physics/WheelParameters.h"

// The chassis as the wheels see it during one step.
struct ChassisMotion {
    Vector3 centreOfMass;          // world, m
    Vector3 velocity;              // m/s
    Vector3 angularVelocity;       // rad/s
    float inverseMass = 0;         // 1/kg
    Vector3 inverseInertia[3];     // rows of the world-space inverse inertia tensor
    Vector3 gravity{0, -9.81f, 0}; // m/s^2
    Vector3 linearAcceleration;    // gravity plus the body's other forces over its mass, m/s^2
    Vector3 angularAcceleration;   // the body's other torques through the inverse inertia, rad/s^2
    Vector3 linearImpulse;         // out: sum of the wheels' impulses, N*s
    Vector3 angularImpulse;        // out: sum of their moments about the centre of mass, N*m*s

    Vector3 InverseInertiaTimes(const Vector3& v) const {
        return {Vector3::Dot(inverseInertia[0], v), Vector3::Dot(inverseInertia[1], v),
                Vector3::Dot(inverseInertia[2], v)};
    }
};

// Running state of one wheel, carried from step to step.
struct WheelState {
    float angularVelocity = 0; // spin, rad/s, positive rolling forward
    float spinAngle = 0;       // accumulated spin for the pose, degrees in [0, 360)
    float travel = 0;          // suspension extension: 0 fully compressed .. suspension distance
    bool grounded = false;
    Vector3 gripAnchor; // where a gripping tyre was put down, world; it is held to that spot
    bool gripAnchored = false;
    WheelHit hit; // the step's contact (its collider is filled by the wheel collider)
};

// One wheel's view of the ground for this step, from its cast.
struct WheelContact {
    Vector3 anchor;         // wheel centre at full compression, world
    Vector3 up;             // suspension axis, unit, pointing away from the ground
    Vector3 forward;        // the wheel's forward with steer applied, world
    bool hit = false;       // ground within reach
    Vector3 point;          // contact point, world
    Vector3 normal;         // ground normal
    float travel = 0;       // extension the cast found; below 0 means the ground is past full compression
    Vector3 groundVelocity; // velocity of the ground at the point
    // Rows of the ground's inverse mass at the point (its velocity change there per unit impulse it takes),
    // zero for ground that cannot move. The tyre and strut push a moving body as one body pushes another.
    Vector3 groundInverseMass[3];
    float sprungMass = 0;    // share of the body's mass this wheel carries, kg
    Vector3 reactionImpulse; // out: impulse the ground takes (applied to it when it is a moving body)
};

struct WheelSim {
    const WheelParameters* parameters = nullptr;
    WheelState* state = nullptr;
    WheelContact contact;
};

namespace VehicleSolver {
// Speeds, m/s, of the contact below which tyres hold like static friction, and above which the slip
// curves alone decide; in between the two blend. Slip curves on their own let a parked car creep.
inline constexpr float StaticGripSpeed = 0.2f;
inline constexpr float SlidingSpeed = 1.0f;
// A gripping tyre that has wandered from its spot (sub-step errors add up to a creep on slopes) is led back
// at this rate, 1/s; beyond `AnchorRange` m it is taken to have rolled on and starts from where it is.
inline constexpr float AnchorRate = 5.0f;
inline constexpr float AnchorRange = 0.02f;
// Most wheels one car may have; more are ignored.
inline constexpr int MaxWheels = 16;
// Most cars stepped side by side in one batch (four, or eight where the processor has 256-bit registers).
inline constexpr int BatchWidth = 8;

// One car's part in a step.
struct Vehicle {
    ChassisMotion* chassis = nullptr;
    WheelSim* wheels = nullptr;
    int count = 0;    // wheels
    int subSteps = 1; // this step's, from SubStepCount
};

// Sub-step count for a car moving at `forwardSpeed` m/s.
int SubStepCount(const WheelSubSteps& subSteps, float forwardSpeed);
// Steps the cars' wheels, several cars at once (as many as the machine's vector lanes hold); a car's result
// does not depend on which others share its batch. Cars with the same sub-step count next to each other
// waste the least.
void Step(const Vehicle* cars, int carCount, float step);
void Step(ChassisMotion& chassis, WheelSim* wheels, int count, float step, int subSteps);
} // namespace VehicleSolver
