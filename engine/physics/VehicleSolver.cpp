#include "engine/physics/VehicleSolver.h"

#include "engine/physics/TyreModel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace VehicleSolver {

namespace {

constexpr float MinInertia = 1e-4f; // kg*m^2, keeps the spin finite for a wheel of no mass
constexpr float MaxSpin = 3000.0f;  // rad/s (about 29000 rpm): an unloaded wheel under full torque stops here

float SignOf(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

// How an impulse along one direction at the force point moves the body. The force point slides along the
// strut with the travel, r = armAtZero - strut * travel, so its moment and the spin it gives are lines in the
// travel too; the body's frame and inertia hold for the whole step, so the sub-steps only evaluate the lines.
struct Push {
    Vector3 direction;       // unit
    Vector3 moment0;         // r x d at zero travel, m
    Vector3 momentPerTravel; // strut x d
    Vector3 spin0;           // I^-1 (r x d) at zero travel, rad/s per N*s
    Vector3 spinPerTravel;   // I^-1 (strut x d)

    Push() = default;
    Push(const ChassisMotion& chassis, const Vector3& armAtZero, const Vector3& strut, const Vector3& d)
        : direction(d), moment0(Vector3::Cross(armAtZero, d)), momentPerTravel(Vector3::Cross(strut, d)),
          spin0(chassis.InverseInertiaTimes(moment0)),
          spinPerTravel(chassis.InverseInertiaTimes(momentPerTravel)) {}
    Vector3 Moment(float travel) const { return moment0 - momentPerTravel * travel; }
    Vector3 Spin(float travel) const { return spin0 - spinPerTravel * travel; }
};

// What a push gave over the step: its impulses summed, and weighted by the travel they were given at, so that
// its total impulse and moment follow at the end without a moment in every sub-step.
struct PushTotal {
    float impulse = 0;       // N*s
    float travelImpulse = 0; // N*s*m

    void Add(float j, float travel) {
        impulse += j;
        travelImpulse += travel * j;
    }
    Vector3 Impulse(const Push& push) const { return push.direction * impulse; }
    Vector3 Moment(const Push& push) const {
        return push.moment0 * impulse - push.momentPerTravel * travelImpulse;
    }
};

// A body velocity along a direction at the contact, read as v . d + w . (c x d) - ground . d.
struct Probe {
    Vector3 direction;   // unit
    Vector3 lever;       // contact arm x d
    float groundSpeed{}; // the ground's own velocity along d, m/s

    Probe() = default;
    Probe(const Vector3& contactArm, const Vector3& groundVelocity, const Vector3& d)
        : direction(d), lever(Vector3::Cross(contactArm, d)), groundSpeed(Vector3::Dot(groundVelocity, d)) {}
    float Speed(const ChassisMotion& chassis) const {
        return Vector3::Dot(chassis.velocity, direction) + Vector3::Dot(chassis.angularVelocity, lever) -
               groundSpeed;
    }
    // Velocity change along d at the contact per unit impulse given by `push` at `travel`. A far lever with
    // the opposite sign could make this tiny or negative; never act stiffer than the body's own mass allows.
    float InverseMass(const ChassisMotion& chassis, const Push& push, float travel) const {
        return std::max(chassis.inverseMass + Vector3::Dot(push.Spin(travel), lever), chassis.inverseMass);
    }
};

// What one wheel keeps for the whole step: its constants and the contact frame, worked out once.
struct WheelStep {
    const WheelParameters* p = nullptr;
    WheelState* s = nullptr;
    WheelContact* c = nullptr;
    float inertia = 1;      // kg*m^2
    float driveDelta = 0;   // spin change per sub-step from the motor, rad/s
    float brakeDelta = 0;   // spin change per sub-step the brake can take out, rad/s
    float spinDamping = 1;  // divisor of the spin per sub-step
    float spinPerForce = 0; // spin change per N of tyre force over a sub-step, rad/s/N
    bool torqueApplied = false;
    // Ground contact, when there is one.
    Probe strut, rolling, sideways; // body velocity at the contact along the strut and the tyre axes
    Push normal, forward, side;     // impulses along the ground normal and the tyre axes
    float normalShare = 0;          // part of the strut's push the ground takes along its normal
    float preload = 0;              // N
    float restTravel = 0;           // m
    float frictionLimit = 0;        // friction circle radius per N of load
    float spinMass = 0;             // r^2 / I: the wheel's own give along its roll, 1/kg
    float kUp = 0; // inverse mass along the strut; the force point moves along it, so it is fixed
    PushTotal normalTotal, forwardTotal, sideTotal; // what the pushes gave so far
};

// Scratch of one wheel within a sub-step, between the suspension pass and the tyre pass.
struct SubStepScratch {
    float load = 0;     // tyre load, N
    float omega = 0;    // spin after drive and brake, rad/s
    float holdLeft = 0; // spin change a held brake can still resist, rad/s
    bool held = false;  // the brake holds the wheel still
};

void Prepare(const ChassisMotion& chassis, WheelSim& wheel, WheelStep& ws, float h) {
    const WheelParameters& p = *wheel.parameters;
    WheelContact& c = wheel.contact;
    ws.p = &p;
    ws.s = wheel.state;
    ws.c = &c;
    ws.inertia = std::max(p.Inertia(), MinInertia);
    ws.driveDelta = h * p.motorTorque / ws.inertia;
    ws.brakeDelta = h * p.brakeTorque / ws.inertia;
    ws.spinDamping = 1.0f + p.dampingRate * h / ws.inertia;
    ws.spinPerForce = h * p.radius / ws.inertia;
    ws.torqueApplied = p.motorTorque != 0.0f || p.brakeTorque > 0.0f;
    if (!c.hit) return;

    const Vector3 up = c.up, n = c.normal;
    Vector3 l = Vector3::ProjectOnPlane(c.forward, n).normalized();
    if (l.sqrMagnitude() < 0.5f) l = Vector3::Cross(Vector3::Cross(n, up), n).normalized();
    Vector3 w = Vector3::Cross(n, l);
    Vector3 contactArm = c.point - chassis.centreOfMass;
    // Forces act `forceAppPointDistance` above the base of the wheel, which hangs `travel + radius` below
    // the anchor.
    Vector3 armAtZero = c.anchor - chassis.centreOfMass - up * (p.radius - p.forceAppPointDistance);
    ws.strut = Probe(contactArm, c.groundVelocity, up);
    ws.rolling = Probe(contactArm, c.groundVelocity, l);
    ws.sideways = Probe(contactArm, c.groundVelocity, w);
    ws.normal = Push(chassis, armAtZero, up, n);
    ws.forward = Push(chassis, armAtZero, up, l);
    ws.side = Push(chassis, armAtZero, up, w);
    ws.normalShare = std::max(0.0f, Vector3::Dot(up, n));
    ws.preload = c.sprungMass * std::max(0.0f, -Vector3::Dot(chassis.gravity, up));
    ws.restTravel = p.suspensionDistance * (1.0f - p.suspensionSpring.targetPosition);
    ws.frictionLimit = std::max(p.forwardFriction.MaxValue(), p.sidewaysFriction.MaxValue());
    ws.spinMass = p.radius * p.radius / ws.inertia;
    ws.kUp = ws.strut.InverseMass(chassis, Push(chassis, armAtZero, up, up), 0.0f);
}

// Drive and brake torque on the spin; the brake stops the wheel but never turns it backwards.
// Returns the spin change the brake could still resist this sub-step (rad/s), 0 unless the wheel is held.
float DriveAndBrake(float& omega, const WheelStep& ws) {
    omega += ws.driveDelta;
    if (std::fabs(omega) <= ws.brakeDelta) {
        float left = ws.brakeDelta - std::fabs(omega);
        omega = 0.0f;
        return ws.p->brakeTorque > 0.0f ? left : 0.0f;
    }
    omega -= SignOf(omega) * ws.brakeDelta;
    return 0.0f;
}

void Suspension(ChassisMotion& chassis, WheelStep& ws, SubStepScratch& x, float h) {
    const WheelParameters& p = *ws.p;
    WheelState& s = *ws.s;
    WheelContact& c = *ws.c;
    x.omega = s.angularVelocity;
    x.holdLeft = DriveAndBrake(x.omega, ws);
    x.held = x.holdLeft > 0.0f || (x.omega == 0.0f && p.brakeTorque > 0.0f);
    x.load = 0.0f;
    if (!c.hit) return;

    // Preload for this wheel's share of the weight, spring about the rest point, damper.
    float compressionSpeed = -ws.strut.Speed(chassis);
    // The damper alone may at most stop the compression within the sub-step, never reverse it.
    float damperLimit = std::fabs(compressionSpeed) / (h * ws.kUp);
    float damping = Mathf::Clamp(p.suspensionSpring.damper * compressionSpeed, -damperLimit, damperLimit);
    float force = TyreModel::SuspensionForce(ws.preload, p.suspensionSpring.spring, ws.restTravel - s.travel,
                                             1.0f, damping);
    float impulse = force * h;
    if (s.travel <= 0.0f) {
        // Hard stop: whatever compression speed is left after the spring is taken out.
        float left = compressionSpeed - impulse * ws.kUp;
        if (left > 0.0f) impulse += left / ws.kUp;
    }
    // The ground takes the strut's force along its normal; what the strut leans into the ground plane is the
    // tyre's business (friction below), else a pitched body would push itself along.
    float normalImpulse = impulse * ws.normalShare;
    chassis.ApplyImpulse(ws.normal.direction * normalImpulse, ws.normal.Spin(s.travel) * normalImpulse);
    ws.normalTotal.Add(normalImpulse, s.travel);
    x.load = normalImpulse / h;
}

void Tyre(ChassisMotion& chassis, WheelStep& ws, SubStepScratch& x, float h, int subSteps) {
    const WheelParameters& p = *ws.p;
    WheelState& s = *ws.s;
    WheelContact& c = *ws.c;
    float omega = x.omega;
    if (c.hit) {
        const Vector3 &l = ws.rolling.direction, &w = ws.sideways.direction;
        float vx = ws.rolling.Speed(chassis), vy = ws.sideways.Speed(chassis);
        float surface = omega * p.radius;
        float kappa = TyreModel::ForwardSlip(surface, vx, ws.torqueApplied);
        float alpha = TyreModel::SidewaysSlip(vx, vy);

        float sliding = std::max(std::sqrt(vx * vx + vy * vy), std::fabs(surface - vx));
        float grip = 1.0f - Mathf::InverseLerp(StaticGripSpeed, SlidingSpeed, sliding);
        // A tyre standing still on fixed ground keeps its spot: sideways always, along its roll only while
        // the brake holds the wheel.
        float driftX = 0.0f, driftY = 0.0f;
        if (grip >= 1.0f && c.groundVelocity == Vector3::zero()) {
            if (!s.gripAnchored || (c.point - s.gripAnchor).sqrMagnitude() > AnchorRange * AnchorRange) {
                s.gripAnchor = c.point;
                s.gripAnchored = true;
            }
            Vector3 wander = c.point - s.gripAnchor;
            driftY = Vector3::Dot(wander, w) * AnchorRate;
            if (x.held) driftX = Vector3::Dot(wander, l) * AnchorRate;
        } else {
            s.gripAnchored = false;
        }

        // Forces that would exactly stop the slip velocities within the sub-step: the ceiling of the curve
        // forces (no overshoot, hence no jitter) and the grip of a tyre that is not sliding.
        float slipSpeed = surface - (vx + driftX);
        vy += driftY;
        float kForward =
            ws.rolling.InverseMass(chassis, ws.forward, s.travel) + (x.held ? 0.0f : ws.spinMass);
        float kSideways = ws.sideways.InverseMass(chassis, ws.side, s.travel);
        float stopForward = std::fabs(slipSpeed) / (h * kForward);
        float stopSideways = std::fabs(vy) / (h * kSideways);
        float fx = std::min(std::fabs(p.forwardFriction.Evaluate(kappa)) * x.load, stopForward);
        float fy = std::min(std::fabs(p.sidewaysFriction.Evaluate(alpha)) * x.load, stopSideways);
        fx = Mathf::Lerp(fx, stopForward, grip) * SignOf(slipSpeed);
        fy = -Mathf::Lerp(fy, stopSideways, grip) * SignOf(vy);
        Vector2 f = TyreModel::FrictionCircle({fx, fy}, ws.frictionLimit * x.load);

        float along = f.x * h, across = f.y * h;
        chassis.ApplyImpulse(l * along + w * across,
                             ws.forward.Spin(s.travel) * along + ws.side.Spin(s.travel) * across);
        ws.forwardTotal.Add(along, s.travel);
        ws.sideTotal.Add(across, s.travel);

        // The tyre force turns the wheel back; a held brake absorbs what it can.
        float spinChange = -f.x * ws.spinPerForce;
        if (x.held)
            spinChange =
                std::fabs(spinChange) <= x.holdLeft ? 0.0f : spinChange - SignOf(spinChange) * x.holdLeft;
        omega += spinChange;

        s.travel = Mathf::Clamp(s.travel + ws.strut.Speed(chassis) * h, 0.0f, p.suspensionDistance);

        s.hit.force += x.load / static_cast<float>(subSteps);
        s.hit.forwardSlip = kappa;
        s.hit.sidewaysSlip = alpha;
    }
    s.angularVelocity = Mathf::Clamp(omega / ws.spinDamping, -MaxSpin, MaxSpin);
}

} // namespace

int SubStepCount(const WheelSubSteps& subSteps, float forwardSpeed) {
    int n = std::fabs(forwardSpeed) < subSteps.speedThreshold ? subSteps.stepsBelow : subSteps.stepsAbove;
    return std::max(1, n);
}

void Step(ChassisMotion& chassis, WheelSim* wheels, int count, float step, int subSteps) {
    subSteps = std::max(1, subSteps);
    count = std::min(count, MaxWheels);
    std::array<WheelStep, MaxWheels> prepared;
    std::array<SubStepScratch, MaxWheels> scratch;
    float h = step / static_cast<float>(subSteps);
    for (int i = 0; i < count; ++i) {
        WheelSim& wheel = wheels[i];
        WheelState& s = *wheel.state;
        const WheelParameters& p = *wheel.parameters;
        s.grounded = wheel.contact.hit;
        s.hit.force = 0.0f;
        s.travel = s.grounded ? Mathf::Clamp(wheel.contact.travel, 0.0f, p.suspensionDistance)
                              : p.suspensionDistance;
        if (!s.grounded) {
            s.hit.forwardSlip = 0.0f;
            s.hit.sidewaysSlip = 0.0f;
        }
        Prepare(chassis, wheel, prepared[static_cast<size_t>(i)], h);
    }
    for (int k = 0; k < subSteps; ++k) {
        chassis.velocity += chassis.linearAcceleration * h;
        chassis.angularVelocity += chassis.angularAcceleration * h;
        // All struts first, then all tyres: the tyres then see the body as the struts together left it,
        // not the lean one strut alone would give it (which, wheel by wheel, adds up to a creep).
        for (int i = 0; i < count; ++i)
            Suspension(chassis, prepared[static_cast<size_t>(i)], scratch[static_cast<size_t>(i)], h);
        for (int i = 0; i < count; ++i)
            Tyre(chassis, prepared[static_cast<size_t>(i)], scratch[static_cast<size_t>(i)], h, subSteps);
    }
    for (int i = 0; i < count; ++i) {
        const WheelStep& ws = prepared[static_cast<size_t>(i)];
        WheelState& s = *ws.s;
        Vector3 impulse = ws.normalTotal.Impulse(ws.normal) + ws.forwardTotal.Impulse(ws.forward) +
                          ws.sideTotal.Impulse(ws.side);
        chassis.linearImpulse += impulse;
        chassis.angularImpulse += ws.normalTotal.Moment(ws.normal) + ws.forwardTotal.Moment(ws.forward) +
                                  ws.sideTotal.Moment(ws.side);
        ws.c->reactionImpulse = -impulse;
        if (ws.c->hit) {
            s.hit.point = ws.c->point;
            s.hit.normal = ws.normal.direction;
            s.hit.forwardDir = ws.rolling.direction;
            s.hit.sidewaysDir = ws.sideways.direction;
        }
        s.spinAngle = std::fmod(s.spinAngle + s.angularVelocity * step * Mathf::Rad2Deg, 360.0f);
        if (s.spinAngle < 0.0f) s.spinAngle += 360.0f;
    }
}

} // namespace VehicleSolver
