#include "engine/physics/VehicleSolver.h"

#include "engine/physics/TyreModel.h"

#include <algorithm>
#include <array>
#include <cmath>

Vector3 ChassisMotion::InverseInertiaTimes(const Vector3& v) const {
    return {Vector3::Dot(inverseInertia[0], v), Vector3::Dot(inverseInertia[1], v),
            Vector3::Dot(inverseInertia[2], v)};
}

Vector3 ChassisMotion::VelocityAt(const Vector3& point) const {
    return velocity + Vector3::Cross(angularVelocity, point - centreOfMass);
}

void ChassisMotion::ApplyImpulse(const Vector3& impulse, const Vector3& point) {
    Vector3 moment = Vector3::Cross(point - centreOfMass, impulse);
    velocity += impulse * inverseMass;
    angularVelocity += InverseInertiaTimes(moment);
    linearImpulse += impulse;
    angularImpulse += moment;
}

float ChassisMotion::InverseMassAt(const Vector3& appliedAt, const Vector3& measuredAt,
                                   const Vector3& direction) const {
    Vector3 spin = InverseInertiaTimes(Vector3::Cross(appliedAt - centreOfMass, direction));
    float k = inverseMass + Vector3::Dot(Vector3::Cross(spin, measuredAt - centreOfMass), direction);
    // A far lever with the opposite sign could make this tiny or negative; never act stiffer than the
    // body's own mass allows.
    return std::max(k, inverseMass);
}

namespace VehicleSolver {

namespace {

constexpr float MinInertia = 1e-4f; // kg*m^2, keeps the spin finite for a wheel of no mass
constexpr float MaxSpin = 3000.0f;  // rad/s (about 29000 rpm): an unloaded wheel under full torque stops here

float SignOf(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

// Drive and brake torque on the spin; the brake stops the wheel but never turns it backwards.
// Returns the spin change the brake could still resist this sub-step (rad/s), 0 unless the wheel is held.
float DriveAndBrake(float& omega, const WheelParameters& p, float h, float inertia) {
    omega += h * p.motorTorque / inertia;
    float brake = h * p.brakeTorque / inertia;
    if (std::fabs(omega) <= brake) {
        float left = brake - std::fabs(omega);
        omega = 0.0f;
        return p.brakeTorque > 0.0f ? left : 0.0f;
    }
    omega -= SignOf(omega) * brake;
    return 0.0f;
}

// Scratch of one wheel within a sub-step, between the suspension pass and the tyre pass.
struct SubStepScratch {
    Vector3 at;            // where forces act, world
    float load = 0;        // tyre load, N
    float omega = 0;       // spin after drive and brake, rad/s
    float holdLeft = 0;    // spin change a held brake can still resist, rad/s
    bool held = false;     // the brake holds the wheel still
    float inertia = 1;     // kg*m^2
};

void Suspension(ChassisMotion& chassis, WheelSim& wheel, SubStepScratch& x, float h) {
    const WheelParameters& p = *wheel.parameters;
    WheelState& s = *wheel.state;
    WheelContact& c = wheel.contact;
    x.inertia = std::max(p.Inertia(), MinInertia);
    x.omega = s.angularVelocity;
    x.holdLeft = DriveAndBrake(x.omega, p, h, x.inertia);
    x.held = x.holdLeft > 0.0f || (x.omega == 0.0f && p.brakeTorque > 0.0f);
    x.load = 0.0f;
    if (!c.hit) return;

    Vector3 up = c.up, n = c.normal;
    Vector3 base = c.anchor - up * (s.travel + p.radius);
    x.at = base + up * p.forceAppPointDistance;
    // Preload for this wheel's share of the weight, spring about the rest point, damper.
    Vector3 vRel = chassis.VelocityAt(c.point) - c.groundVelocity;
    float compressionSpeed = -Vector3::Dot(vRel, up);
    float kUp = chassis.InverseMassAt(x.at, c.point, up);
    float preload = c.sprungMass * std::max(0.0f, -Vector3::Dot(chassis.gravity, up));
    float restTravel = p.suspensionDistance * (1.0f - p.suspensionSpring.targetPosition);
    // The damper alone may at most stop the compression within the sub-step, never reverse it.
    float damperLimit = std::fabs(compressionSpeed) / (h * kUp);
    float damping = Mathf::Clamp(p.suspensionSpring.damper * compressionSpeed, -damperLimit, damperLimit);
    float force =
        TyreModel::SuspensionForce(preload, p.suspensionSpring.spring, restTravel - s.travel, 1.0f, damping);
    float impulse = force * h;
    if (s.travel <= 0.0f) {
        // Hard stop: whatever compression speed is left after the spring is taken out.
        float left = compressionSpeed - impulse * kUp;
        if (left > 0.0f) impulse += left / kUp;
    }
    // The ground takes the strut's force along its normal; what the strut leans into the ground plane is the
    // tyre's business (friction below), else a pitched body would push itself along.
    float normalImpulse = impulse * std::max(0.0f, Vector3::Dot(up, n));
    chassis.ApplyImpulse(n * normalImpulse, x.at);
    c.reactionImpulse -= n * normalImpulse;
    x.load = normalImpulse / h;
}

void Tyre(ChassisMotion& chassis, WheelSim& wheel, SubStepScratch& x, float h, int subSteps) {
    const WheelParameters& p = *wheel.parameters;
    WheelState& s = *wheel.state;
    WheelContact& c = wheel.contact;
    float omega = x.omega;
    if (c.hit) {
        Vector3 up = c.up, n = c.normal;
        // Tyre axes in the ground plane.
        Vector3 l = Vector3::ProjectOnPlane(c.forward, n).normalized();
        if (l.sqrMagnitude() < 0.5f) l = Vector3::Cross(Vector3::Cross(n, up), n).normalized();
        Vector3 w = Vector3::Cross(n, l);

        Vector3 vRel = chassis.VelocityAt(c.point) - c.groundVelocity;
        float vx = Vector3::Dot(vRel, l), vy = Vector3::Dot(vRel, w);
        float surface = omega * p.radius;
        bool torqueApplied = p.motorTorque != 0.0f || p.brakeTorque > 0.0f;
        float kappa = TyreModel::ForwardSlip(surface, vx, torqueApplied);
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
            chassis.InverseMassAt(x.at, c.point, l) + (x.held ? 0.0f : p.radius * p.radius / x.inertia);
        float kSideways = chassis.InverseMassAt(x.at, c.point, w);
        float stopForward = std::fabs(slipSpeed) / (h * kForward);
        float stopSideways = std::fabs(vy) / (h * kSideways);
        float fx = std::min(std::fabs(p.forwardFriction.Evaluate(kappa)) * x.load, stopForward);
        float fy = std::min(std::fabs(p.sidewaysFriction.Evaluate(alpha)) * x.load, stopSideways);
        fx = Mathf::Lerp(fx, stopForward, grip) * SignOf(slipSpeed);
        fy = -Mathf::Lerp(fy, stopSideways, grip) * SignOf(vy);
        float limit = std::max(p.forwardFriction.MaxValue(), p.sidewaysFriction.MaxValue()) * x.load;
        Vector2 f = TyreModel::FrictionCircle({fx, fy}, limit);

        Vector3 friction = (l * f.x + w * f.y) * h;
        chassis.ApplyImpulse(friction, x.at);
        c.reactionImpulse -= friction;

        // The tyre force turns the wheel back; a held brake absorbs what it can.
        float spinChange = -h * f.x * p.radius / x.inertia;
        if (x.held)
            spinChange = std::fabs(spinChange) <= x.holdLeft ? 0.0f : spinChange - SignOf(spinChange) * x.holdLeft;
        omega += spinChange;

        vRel = chassis.VelocityAt(c.point) - c.groundVelocity;
        s.travel = Mathf::Clamp(s.travel + Vector3::Dot(vRel, up) * h, 0.0f, p.suspensionDistance);

        s.hit.point = c.point;
        s.hit.normal = n;
        s.hit.forwardDir = l;
        s.hit.sidewaysDir = w;
        s.hit.force += x.load / static_cast<float>(subSteps);
        s.hit.forwardSlip = kappa;
        s.hit.sidewaysSlip = alpha;
    }
    s.angularVelocity = Mathf::Clamp(omega / (1.0f + p.dampingRate * h / x.inertia), -MaxSpin, MaxSpin);
}

} // namespace

int SubStepCount(const WheelSubSteps& subSteps, float forwardSpeed) {
    int n = std::fabs(forwardSpeed) < subSteps.speedThreshold ? subSteps.stepsBelow : subSteps.stepsAbove;
    return std::max(1, n);
}

void Step(ChassisMotion& chassis, WheelSim* wheels, int count, float step, int subSteps) {
    subSteps = std::max(1, subSteps);
    count = std::min(count, MaxWheels);
    std::array<SubStepScratch, MaxWheels> scratch;
    float h = step / static_cast<float>(subSteps);
    for (int i = 0; i < count; ++i) {
        WheelSim& wheel = wheels[i];
        WheelState& s = *wheel.state;
        const WheelParameters& p = *wheel.parameters;
        s.grounded = wheel.contact.hit;
        s.hit.force = 0.0f;
        wheel.contact.reactionImpulse = Vector3::zero();
        s.travel = s.grounded ? Mathf::Clamp(wheel.contact.travel, 0.0f, p.suspensionDistance) : p.suspensionDistance;
        if (!s.grounded) {
            s.hit.forwardSlip = 0.0f;
            s.hit.sidewaysSlip = 0.0f;
        }
    }
    for (int k = 0; k < subSteps; ++k) {
        chassis.velocity += chassis.linearAcceleration * h;
        chassis.angularVelocity += chassis.angularAcceleration * h;
        // All struts first, then all tyres: the tyres then see the body as the struts together left it,
        // not the lean one strut alone would give it (which, wheel by wheel, adds up to a creep).
        for (int i = 0; i < count; ++i) Suspension(chassis, wheels[i], scratch[static_cast<size_t>(i)], h);
        for (int i = 0; i < count; ++i) Tyre(chassis, wheels[i], scratch[static_cast<size_t>(i)], h, subSteps);
    }
    for (int i = 0; i < count; ++i) {
        WheelState& s = *wheels[i].state;
        s.spinAngle = std::fmod(s.spinAngle + s.angularVelocity * step * Mathf::Rad2Deg, 360.0f);
        if (s.spinAngle < 0.0f) s.spinAngle += 360.0f;
    }
}

} // namespace VehicleSolver
