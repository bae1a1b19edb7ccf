// Eight-lane values pass by value between inline helpers in this file and the headers it includes (see
// Lanes.h on GCC's ABI note).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "engine/physics/VehicleSolver.h"

#include "engine/physics/Lanes.h"
#include "engine/physics/TyreModel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

namespace VehicleSolver {

namespace {

using Lanes::Float;
using Lanes::Mask;

constexpr float MinInertia = 1e-4f; // kg*m^2, keeps the spin finite for a wheel of no mass
constexpr float MaxSpin = 3000.0f;  // rad/s (about 29000 rpm): an unloaded wheel under full torque stops here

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
};

// A body velocity along a direction at the contact, read as v . d + w . (c x d) - ground . d.
struct Probe {
    Vector3 direction;   // unit
    Vector3 lever;       // contact arm x d
    float groundSpeed{}; // the ground's own velocity along d, m/s

    Probe() = default;
    Probe(const Vector3& contactArm, const Vector3& groundVelocity, const Vector3& d)
        : direction(d), lever(Vector3::Cross(contactArm, d)), groundSpeed(Vector3::Dot(groundVelocity, d)) {}
};

// Velocity change along a probe's direction per unit impulse of a push, as a line in the travel:
// atZero + slope * travel. A far lever with the opposite sign could make it tiny or negative; the sub-steps
// never let it act stiffer than the body's own mass allows.
struct InverseMassLine {
    float atZero = 0;
    float slope = 0;

    InverseMassLine() = default;
    InverseMassLine(const ChassisMotion& chassis, const Probe& probe, const Push& push)
        : atZero(chassis.inverseMass + Vector3::Dot(push.spin0, probe.lever)),
          slope(-Vector3::Dot(push.spinPerTravel, probe.lever)) {}
};

// One wheel for the whole step, worked out once: its constants and contact frame, and its running state,
// held here during the sub-steps and written back at the end.
struct WheelStep {
    WheelState* state = nullptr;
    WheelContact* contact = nullptr;
    bool hit = false;
    float omega = 0;        // spin, rad/s
    float radius = 0;       // m
    float driveDelta = 0;   // spin change per sub-step from the motor, rad/s
    float brakeDelta = 0;   // spin change per sub-step the brake can take out, rad/s
    bool braking = false;   // some brake torque acts
    float spinDecay = 1;    // multiplier of the spin per sub-step (damping)
    float spinPerForce = 0; // spin change per N of tyre force over a sub-step, rad/s/N
    float slipFloor = 0;    // denominator floor of the forward slip, m/s
    float travel = 0;       // m
    float maxTravel = 0;    // m
    Vector3 gripAnchor;
    bool gripAnchored = false;
    // Ground contact, when there is one.
    float spring = 0, damper = 0;
    float preload = 0;     // N
    float restTravel = 0;  // m
    float normalShare = 0; // part of the strut's push the ground takes along its normal
    float kUp = 0;         // inverse mass along the strut (the force point moves along it, so it is fixed)
    FrictionCurveShape<float> forwardCurve, sidewaysCurve;
    float frictionLimit = 0; // friction circle radius per N of load
    float spinMass = 0;      // r^2 / I: the wheel's own give along its roll, 1/kg
    bool fixedGround = false;
    bool movingGround = false; // the ground is a body the wheel's impulses move
    // The ground's velocity change at the contact per unit impulse the car takes along the normal and the
    // tyre axes (the ground takes the opposite one).
    Vector3 groundPerNormal, groundPerForward, groundPerSide;
    Probe strut, rolling, sideways; // body velocity at the contact along the strut and the tyre axes
    Push normal, forward, side;     // impulses along the ground normal and the tyre axes
    InverseMassLine forwardMass, sideMass;
    // Results of the sub-steps.
    float normalImpulse = 0, normalTravelImpulse = 0;   // N*s, N*s*m
    float forwardImpulse = 0, forwardTravelImpulse = 0; // along the roll
    float sideImpulse = 0, sideTravelImpulse = 0;       // across it
    float force = 0, forwardSlip = 0, sidewaysSlip = 0;
};

// The ground's inverse mass at the contact times v: its velocity change there when it takes impulse v.
Vector3 GroundInverseMassTimes(const WheelContact& c, const Vector3& v) {
    return {Vector3::Dot(c.groundInverseMass[0], v), Vector3::Dot(c.groundInverseMass[1], v),
            Vector3::Dot(c.groundInverseMass[2], v)};
}

void Prepare(const ChassisMotion& chassis, WheelSim& wheel, WheelStep& ws, float h) {
    const WheelParameters& p = *wheel.parameters;
    WheelContact& c = wheel.contact;
    WheelState& s = *wheel.state;
    ws.state = &s;
    ws.contact = &c;
    ws.hit = c.hit;
    float inertia = std::max(p.Inertia(), MinInertia);
    ws.omega = s.angularVelocity;
    ws.radius = p.radius;
    ws.driveDelta = h * p.motorTorque / inertia;
    ws.brakeDelta = h * p.brakeTorque / inertia;
    ws.braking = p.brakeTorque > 0.0f;
    ws.spinDecay = 1.0f / (1.0f + p.dampingRate * h / inertia);
    ws.spinPerForce = h * p.radius / inertia;
    bool torqueApplied = p.motorTorque != 0.0f || p.brakeTorque > 0.0f;
    ws.slipFloor = torqueApplied ? TyreModel::DrivenSlipFloor : TyreModel::FreeRollingSlipFloor;
    ws.maxTravel = p.suspensionDistance;
    ws.travel = c.hit ? Mathf::Clamp(c.travel, 0.0f, p.suspensionDistance) : p.suspensionDistance;
    ws.gripAnchor = s.gripAnchor;
    ws.gripAnchored = s.gripAnchored;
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
    ws.forwardMass = InverseMassLine(chassis, ws.rolling, ws.forward);
    ws.sideMass = InverseMassLine(chassis, ws.sideways, ws.side);
    ws.spring = p.suspensionSpring.spring;
    ws.damper = p.suspensionSpring.damper;
    ws.normalShare = std::max(0.0f, Vector3::Dot(up, n));
    ws.preload = c.sprungMass * std::max(0.0f, -Vector3::Dot(chassis.gravity, up));
    ws.restTravel = p.suspensionDistance * (1.0f - p.suspensionSpring.targetPosition);
    ws.forwardCurve = p.forwardFriction.Shape();
    ws.sidewaysCurve = p.sidewaysFriction.Shape();
    ws.frictionLimit = std::max(p.forwardFriction.MaxValue(), p.sidewaysFriction.MaxValue());
    ws.spinMass = p.radius * p.radius / inertia;
    InverseMassLine strutMass(chassis, ws.strut, Push(chassis, armAtZero, up, up));
    ws.kUp = std::max(strutMass.atZero, chassis.inverseMass);
    ws.movingGround = c.groundInverseMass[0] != Vector3::zero() ||
                      c.groundInverseMass[1] != Vector3::zero() || c.groundInverseMass[2] != Vector3::zero();
    ws.fixedGround = !ws.movingGround && c.groundVelocity == Vector3::zero();
    if (!ws.movingGround) return;
    // A body under the wheel gives way too: every impulse that stops a slip or a compression is worked out
    // for both bodies, so a light body under a heavy car takes an impulse sized for itself.
    ws.groundPerNormal = -GroundInverseMassTimes(c, n);
    ws.groundPerForward = -GroundInverseMassTimes(c, l);
    ws.groundPerSide = -GroundInverseMassTimes(c, w);
    ws.kUp += Vector3::Dot(up, GroundInverseMassTimes(c, up));
    ws.forwardMass.atZero -= Vector3::Dot(l, ws.groundPerForward);
    ws.sideMass.atZero -= Vector3::Dot(w, ws.groundPerSide);
}

void Finish(ChassisMotion& chassis, const WheelStep& ws, float step, int subSteps) {
    WheelState& s = *ws.state;
    WheelContact& c = *ws.contact;
    const Push &n = ws.normal, &f = ws.forward, &d = ws.side;
    Vector3 impulse =
        n.direction * ws.normalImpulse + f.direction * ws.forwardImpulse + d.direction * ws.sideImpulse;
    chassis.linearImpulse += impulse;
    chassis.angularImpulse += n.moment0 * ws.normalImpulse - n.momentPerTravel * ws.normalTravelImpulse +
                              f.moment0 * ws.forwardImpulse - f.momentPerTravel * ws.forwardTravelImpulse +
                              d.moment0 * ws.sideImpulse - d.momentPerTravel * ws.sideTravelImpulse;
    c.reactionImpulse = -impulse;
    s.grounded = ws.hit;
    s.travel = ws.travel;
    s.angularVelocity = ws.omega;
    s.gripAnchor = ws.gripAnchor;
    s.gripAnchored = ws.gripAnchored;
    s.hit.force = ws.force / static_cast<float>(subSteps);
    s.hit.forwardSlip = ws.hit ? ws.forwardSlip : 0.0f;
    s.hit.sidewaysSlip = ws.hit ? ws.sidewaysSlip : 0.0f;
    if (ws.hit) {
        s.hit.point = c.point;
        s.hit.normal = n.direction;
        s.hit.forwardDir = ws.rolling.direction;
        s.hit.sidewaysDir = ws.sideways.direction;
    }
    s.spinAngle = std::fmod(s.spinAngle + s.angularVelocity * step * Mathf::Rad2Deg, 360.0f);
    if (s.spinAngle < 0.0f) s.spinAngle += 360.0f;
}

// The sub-steps of up to `Width` cars side by side, one per lane of `Float` (Lanes::Float or Lanes::Float8).
template <class Float> struct Batch {
    using Mask = Lanes::MaskOf<Float>;
    static constexpr int Width = Lanes::WidthOf<Float>;

    // A vector of lanes per component.
    struct Vector3Lanes {
        Float x{}, y{}, z{};

        LANES_INLINE Float Dot(const Vector3Lanes& o) const { return x * o.x + y * o.y + z * o.z; }
        LANES_INLINE Vector3Lanes operator*(Float s) const { return {x * s, y * s, z * s}; }
        LANES_INLINE Vector3Lanes operator+(const Vector3Lanes& o) const {
            return {x + o.x, y + o.y, z + o.z};
        }
        LANES_INLINE Vector3Lanes operator-(const Vector3Lanes& o) const {
            return {x - o.x, y - o.y, z - o.z};
        }
        LANES_INLINE Vector3Lanes& operator+=(const Vector3Lanes& o) {
            x += o.x;
            y += o.y;
            z += o.z;
            return *this;
        }
        LANES_INLINE void Set(int lane, const Vector3& v) {
            x[lane] = v.x;
            y[lane] = v.y;
            z[lane] = v.z;
        }
        LANES_INLINE Vector3 Get(int lane) const { return {x[lane], y[lane], z[lane]}; }
        LANES_INLINE static Vector3Lanes Select(Mask m, const Vector3Lanes& yes, const Vector3Lanes& no) {
            return {Lanes::Select(m, yes.x, no.x), Lanes::Select(m, yes.y, no.y),
                    Lanes::Select(m, yes.z, no.z)};
        }
    };

    // The chassis velocities of the batch's cars.
    struct BodyLanes {
        Vector3Lanes velocity, angularVelocity;
        Float inverseMass{};
    };

    struct ProbeLanes {
        Vector3Lanes direction, lever;
        Float groundSpeed{};

        LANES_INLINE void Set(int lane, const Probe& p) {
            direction.Set(lane, p.direction);
            lever.Set(lane, p.lever);
            groundSpeed[lane] = p.groundSpeed;
        }
        LANES_INLINE Float Speed(const BodyLanes& body) const {
            return body.velocity.Dot(direction) + body.angularVelocity.Dot(lever) - groundSpeed;
        }
    };

    struct PushLanes {
        Vector3Lanes direction, spin0, spinPerTravel;

        LANES_INLINE void Set(int lane, const Push& p) {
            direction.Set(lane, p.direction);
            spin0.Set(lane, p.spin0);
            spinPerTravel.Set(lane, p.spinPerTravel);
        }
        LANES_INLINE Vector3Lanes Spin(Float travel) const { return spin0 - spinPerTravel * travel; }
    };

    using CurveLanes = FrictionCurveShape<Float>;
    LANES_INLINE static void SetCurve(CurveLanes& lanes, int lane, const FrictionCurveShape<float>& c) {
        lanes.extremumSlip[lane] = c.extremumSlip;
        lanes.inverseExtremumSlip[lane] = c.inverseExtremumSlip;
        lanes.extremumValue[lane] = c.extremumValue;
        lanes.asymptoteSlip[lane] = c.asymptoteSlip;
        lanes.inverseFall[lane] = c.inverseFall;
        lanes.fall[lane] = c.fall;
        lanes.asymptoteValue[lane] = c.asymptoteValue;
        lanes.stiffness[lane] = c.stiffness;
    }

    // What a wheel carries from sub-step to sub-step.
    struct RunningLanes {
        Float omega{}, travel{};
        Vector3Lanes gripAnchor;
        Mask gripAnchored{};
        Float normalImpulse{}, normalTravelImpulse{}, forwardImpulse{}, forwardTravelImpulse{};
        Float sideImpulse{}, sideTravelImpulse{};
        Float force{}, forwardSlip{}, sidewaysSlip{};
        Vector3Lanes groundShift; // how far this step's impulses have changed the ground's velocity here

        // The lanes of `active` from this, the others from `before`: cars whose sub-steps are done sit out.
        LANES_INLINE void KeepActive(Mask active, const RunningLanes& before) {
            using Lanes::Select;
            omega = Select(active, omega, before.omega);
            travel = Select(active, travel, before.travel);
            gripAnchor = Vector3Lanes::Select(active, gripAnchor, before.gripAnchor);
            gripAnchored = Select(active, gripAnchored, before.gripAnchored);
            normalImpulse = Select(active, normalImpulse, before.normalImpulse);
            normalTravelImpulse = Select(active, normalTravelImpulse, before.normalTravelImpulse);
            forwardImpulse = Select(active, forwardImpulse, before.forwardImpulse);
            forwardTravelImpulse = Select(active, forwardTravelImpulse, before.forwardTravelImpulse);
            sideImpulse = Select(active, sideImpulse, before.sideImpulse);
            sideTravelImpulse = Select(active, sideTravelImpulse, before.sideTravelImpulse);
            force = Select(active, force, before.force);
            forwardSlip = Select(active, forwardSlip, before.forwardSlip);
            sidewaysSlip = Select(active, sidewaysSlip, before.sidewaysSlip);
            groundShift = Vector3Lanes::Select(active, groundShift, before.groundShift);
        }
    };

    // One wheel position (the first wheel, the second, ...) of every car in the batch.
    struct WheelLanes {
        RunningLanes run;
        Mask hit{}, braking{}, fixedGround{};
        Float radius{}, driveDelta{}, brakeDelta{}, spinDecay{}, spinPerForce{}, slipFloor{}, maxTravel{};
        Vector3Lanes point;
        Float spring{}, damper{}, preload{}, restTravel{}, normalShare{}, kUp{}, inverseKUp{}, inverseHkUp{};
        CurveLanes forwardCurve, sidewaysCurve;
        Float frictionLimit{}, spinMass{};
        bool anyMovingGround = false; // some lane's wheel stands on a moving body
        Vector3Lanes groundPerNormal, groundPerForward, groundPerSide;
        ProbeLanes strut, rolling, sideways;
        PushLanes normal, forward, side;
        Float forwardMassAtZero{}, forwardMassSlope{}, sideMassAtZero{}, sideMassSlope{};
        // Between the suspension pass and the tyre pass of a sub-step.
        Float load{}, holdLeft{};
        Mask held{};

        LANES_INLINE void Set(int lane, const WheelStep& ws, float h) {
            SetMask(hit, lane, ws.hit);
            SetMask(braking, lane, ws.braking);
            SetMask(fixedGround, lane, ws.fixedGround);
            run.omega[lane] = ws.omega;
            radius[lane] = ws.radius;
            driveDelta[lane] = ws.driveDelta;
            brakeDelta[lane] = ws.brakeDelta;
            spinDecay[lane] = ws.spinDecay;
            spinPerForce[lane] = ws.spinPerForce;
            slipFloor[lane] = ws.slipFloor;
            run.travel[lane] = ws.travel;
            maxTravel[lane] = ws.maxTravel;
            run.gripAnchor.Set(lane, ws.gripAnchor);
            SetMask(run.gripAnchored, lane, ws.gripAnchored);
            if (!ws.hit) return;
            point.Set(lane, ws.contact->point);
            spring[lane] = ws.spring;
            damper[lane] = ws.damper;
            preload[lane] = ws.preload;
            restTravel[lane] = ws.restTravel;
            normalShare[lane] = ws.normalShare;
            kUp[lane] = ws.kUp;
            inverseKUp[lane] = 1.0f / ws.kUp;
            inverseHkUp[lane] = 1.0f / (h * ws.kUp);
            SetCurve(forwardCurve, lane, ws.forwardCurve);
            SetCurve(sidewaysCurve, lane, ws.sidewaysCurve);
            frictionLimit[lane] = ws.frictionLimit;
            spinMass[lane] = ws.spinMass;
            strut.Set(lane, ws.strut);
            rolling.Set(lane, ws.rolling);
            sideways.Set(lane, ws.sideways);
            normal.Set(lane, ws.normal);
            forward.Set(lane, ws.forward);
            side.Set(lane, ws.side);
            forwardMassAtZero[lane] = ws.forwardMass.atZero;
            forwardMassSlope[lane] = ws.forwardMass.slope;
            sideMassAtZero[lane] = ws.sideMass.atZero;
            sideMassSlope[lane] = ws.sideMass.slope;
            if (!ws.movingGround) return;
            anyMovingGround = true;
            groundPerNormal.Set(lane, ws.groundPerNormal);
            groundPerForward.Set(lane, ws.groundPerForward);
            groundPerSide.Set(lane, ws.groundPerSide);
        }
        LANES_INLINE void Get(int lane, WheelStep& ws) const {
            ws.omega = run.omega[lane];
            ws.travel = run.travel[lane];
            ws.gripAnchor = run.gripAnchor.Get(lane);
            ws.gripAnchored = run.gripAnchored[lane] != 0;
            ws.normalImpulse = run.normalImpulse[lane];
            ws.normalTravelImpulse = run.normalTravelImpulse[lane];
            ws.forwardImpulse = run.forwardImpulse[lane];
            ws.forwardTravelImpulse = run.forwardTravelImpulse[lane];
            ws.sideImpulse = run.sideImpulse[lane];
            ws.sideTravelImpulse = run.sideTravelImpulse[lane];
            ws.force = run.force[lane];
            ws.forwardSlip = run.forwardSlip[lane];
            ws.sidewaysSlip = run.sidewaysSlip[lane];
        }
    };

    LANES_INLINE static void SetMask(Mask& m, int lane, bool v) { m[lane] = v ? -1 : 0; }

    // The body's velocity at the contact along a probe, less the ground's, with what this step's impulses
    // have done to a ground that moves.
    LANES_INLINE static Float RelativeSpeed(const WheelLanes& w, const ProbeLanes& probe,
                                            const BodyLanes& body) {
        Float speed = probe.Speed(body);
        return w.anyMovingGround ? speed - w.run.groundShift.Dot(probe.direction) : speed;
    }

    // Drive and brake torque on the spin; the brake stops the wheel but never turns it backwards. Leaves in
    // `holdLeft` the spin change the brake could still resist this sub-step (rad/s), 0 unless the wheel is
    // held.
    LANES_INLINE static void DriveAndBrake(WheelLanes& w) {
        using namespace Lanes;
        Float omega = w.run.omega + w.driveDelta;
        Float magnitude = Abs(omega);
        Mask stops = magnitude <= w.brakeDelta;
        w.holdLeft = Select(stops & w.braking, w.brakeDelta - magnitude, Float{});
        w.run.omega = Select(stops, Float{}, omega - SignOf(omega) * w.brakeDelta);
        w.held = (w.holdLeft > 0.0f) | ((w.run.omega == 0.0f) & w.braking);
    }

    LANES_INLINE static void Suspension(BodyLanes& body, WheelLanes& w, Float h, Float inverseH) {
        using namespace Lanes;
        DriveAndBrake(w);
        // Preload for this wheel's share of the weight, spring about the rest point, damper.
        Float compressionSpeed = -RelativeSpeed(w, w.strut, body);
        // The damper alone may at most stop the compression within the sub-step, never reverse it.
        Float damperLimit = Abs(compressionSpeed) * w.inverseHkUp;
        Float damping = Clamp(w.damper * compressionSpeed, -damperLimit, damperLimit);
        Float force = TyreModel::SuspensionForce(w.preload, w.spring, w.restTravel - w.run.travel,
                                                 Splat<Float>(1.0f), damping);
        Float impulse = force * h;
        // Hard stop: whatever compression speed is left after the spring is taken out.
        Float left = compressionSpeed - impulse * w.kUp;
        impulse += Select((w.run.travel <= 0.0f) & (left > 0.0f), left * w.inverseKUp, Float{});
        // The ground takes the strut's force along its normal; what the strut leans into the ground plane is
        // the tyre's business (friction below), else a pitched body would push itself along.
        Float normalImpulse = Select(w.hit, impulse * w.normalShare, Float{});
        body.velocity += w.normal.direction * (normalImpulse * body.inverseMass);
        body.angularVelocity += w.normal.Spin(w.run.travel) * normalImpulse;
        if (w.anyMovingGround) w.run.groundShift += w.groundPerNormal * normalImpulse;
        w.run.normalImpulse += normalImpulse;
        w.run.normalTravelImpulse += w.run.travel * normalImpulse;
        w.load = normalImpulse * inverseH;
    }

    LANES_INLINE static void Tyre(BodyLanes& body, WheelLanes& w, Float h) {
        using namespace Lanes;
        Float vx = RelativeSpeed(w, w.rolling, body), vy = RelativeSpeed(w, w.sideways, body);
        Float surface = w.run.omega * w.radius;
        Float kappa = TyreModel::ForwardSlip(surface, vx, w.slipFloor);
        Float alpha = TyreModel::SidewaysSlip(vx, vy);

        Float sliding = Max(Sqrt(vx * vx + vy * vy), Abs(surface - vx));
        Float grip = 1.0f - Clamp((sliding - StaticGripSpeed) * (1.0f / (SlidingSpeed - StaticGripSpeed)),
                                  Float{}, Splat<Float>(1.0f));
        // A tyre standing still on fixed ground keeps its spot: sideways always, along its roll only while
        // the brake holds the wheel.
        Mask gripping = w.hit & (grip >= 1.0f) & w.fixedGround;
        w.run.gripAnchored = Select(w.hit, w.run.gripAnchored & gripping, w.run.gripAnchored);
        Float driftX{}, driftY{};
        // Only a tyre nearly at a standstill grips this way: moving cars skip the anchor work.
        if (Any(gripping)) {
            Vector3Lanes fromAnchor = w.point - w.run.gripAnchor;
            Mask moved = ~w.run.gripAnchored | (fromAnchor.Dot(fromAnchor) > AnchorRange * AnchorRange);
            w.run.gripAnchor = Vector3Lanes::Select(gripping & moved, w.point, w.run.gripAnchor);
            w.run.gripAnchored = w.run.gripAnchored | gripping;
            Vector3Lanes wander = w.point - w.run.gripAnchor;
            driftY = Select(gripping, wander.Dot(w.sideways.direction) * AnchorRate, Float{});
            driftX = Select(gripping & w.held, wander.Dot(w.rolling.direction) * AnchorRate, Float{});
        }

        // Forces that would exactly stop the slip velocities within the sub-step: the ceiling of the curve
        // forces (no overshoot, hence no jitter) and the grip of a tyre that is not sliding.
        Float slipSpeed = surface - (vx + driftX);
        vy += driftY;
        Float kForward = Max(w.forwardMassAtZero + w.forwardMassSlope * w.run.travel, body.inverseMass) +
                         Select(w.held, Float{}, w.spinMass);
        Float kSideways = Max(w.sideMassAtZero + w.sideMassSlope * w.run.travel, body.inverseMass);
        Float stopForward = Abs(slipSpeed) / (h * kForward);
        Float stopSideways = Abs(vy) / (h * kSideways);
        Float fx = Min(w.forwardCurve.Magnitude(kappa) * w.load, stopForward);
        Float fy = Min(w.sidewaysCurve.Magnitude(alpha) * w.load, stopSideways);
        fx = (fx + (stopForward - fx) * grip) * SignOf(slipSpeed);
        fy = -(fy + (stopSideways - fy) * grip) * SignOf(vy);
        TyreModel::FrictionCircle(fx, fy, w.frictionLimit * w.load);
        fx = Select(w.hit, fx, Float{});
        fy = Select(w.hit, fy, Float{});

        Float along = fx * h, across = fy * h;
        body.velocity += (w.rolling.direction * along + w.sideways.direction * across) * body.inverseMass;
        body.angularVelocity += w.forward.Spin(w.run.travel) * along + w.side.Spin(w.run.travel) * across;
        w.run.forwardImpulse += along;
        w.run.forwardTravelImpulse += w.run.travel * along;
        w.run.sideImpulse += across;
        w.run.sideTravelImpulse += w.run.travel * across;
        if (w.anyMovingGround) w.run.groundShift += w.groundPerForward * along + w.groundPerSide * across;

        // The tyre force turns the wheel back; a held brake absorbs what it can.
        Float spinChange = -fx * w.spinPerForce;
        Float absorbed =
            Select(Abs(spinChange) <= w.holdLeft, Float{}, spinChange - SignOf(spinChange) * w.holdLeft);
        spinChange = Select(w.held, absorbed, spinChange);
        Float omega = w.run.omega + spinChange;

        w.run.travel =
            Select(w.hit, Clamp(w.run.travel + RelativeSpeed(w, w.strut, body) * h, Float{}, w.maxTravel),
                   w.run.travel);
        w.run.force += w.load;
        w.run.forwardSlip = Select(w.hit, kappa, w.run.forwardSlip);
        w.run.sidewaysSlip = Select(w.hit, alpha, w.run.sidewaysSlip);
        w.run.omega = Clamp(omega * w.spinDecay, Splat<Float>(-MaxSpin), Splat<Float>(MaxSpin));
    }

    LANES_INLINE static void Run(const Vehicle* cars, int carCount, float step) {
        int wheelCount = 0, mostSubSteps = 1;
        for (int lane = 0; lane < carCount; ++lane) {
            wheelCount = std::max(wheelCount, std::min(cars[lane].count, MaxWheels));
            mostSubSteps = std::max(mostSubSteps, cars[lane].subSteps);
        }
        // Room for the most wheels a car may have, but only the wheels there are get built: these are large.
        alignas(WheelStep) std::byte stepStorage[sizeof(WheelStep) * MaxWheels * Width];
        alignas(WheelLanes) std::byte laneStorage[sizeof(WheelLanes) * MaxWheels];
        WheelStep* prepared[Width][MaxWheels];
        WheelLanes* wheels[MaxWheels];
        for (int i = 0; i < wheelCount; ++i)
            wheels[i] = ::new (laneStorage + sizeof(WheelLanes) * i) WheelLanes;

        BodyLanes body;
        Vector3Lanes linearKick, angularKick;
        Float h = Lanes::Splat<Float>(step), inverseH = Lanes::Splat<Float>(1.0f / step);
        // Lanes without a car run every sub-step on nothing, so they never hold the others back.
        Float subStepCount = Lanes::Splat<Float>(static_cast<float>(mostSubSteps));
        body.inverseMass = Lanes::Splat<Float>(1.0f);
        for (int lane = 0; lane < carCount; ++lane) {
            const Vehicle& car = cars[lane];
            const ChassisMotion& chassis = *car.chassis;
            int n = std::max(1, car.subSteps);
            float laneH = step / static_cast<float>(n);
            h[lane] = laneH;
            inverseH[lane] = 1.0f / laneH;
            subStepCount[lane] = static_cast<float>(n);
            body.velocity.Set(lane, chassis.velocity);
            body.angularVelocity.Set(lane, chassis.angularVelocity);
            body.inverseMass[lane] = chassis.inverseMass;
            linearKick.Set(lane, chassis.linearAcceleration * laneH);
            angularKick.Set(lane, chassis.angularAcceleration * laneH);
            for (int i = 0; i < std::min(car.count, MaxWheels); ++i) {
                std::size_t slot = static_cast<std::size_t>(lane * MaxWheels + i);
                WheelStep& ws =
                    *(prepared[lane][i] = ::new (stepStorage + sizeof(WheelStep) * slot) WheelStep);
                Prepare(chassis, car.wheels[i], ws, laneH);
                wheels[i]->Set(lane, ws, laneH);
            }
        }

        alignas(RunningLanes) std::byte runningStorage[sizeof(RunningLanes) * MaxWheels];
        RunningLanes* running[MaxWheels];
        for (int k = 0; k < mostSubSteps; ++k) {
            Mask active = Lanes::Splat<Float>(static_cast<float>(k)) < subStepCount;
            bool everyone = !Lanes::Any(~active);
            BodyLanes before = body;
            if (!everyone)
                for (int i = 0; i < wheelCount; ++i)
                    running[i] =
                        ::new (runningStorage + sizeof(RunningLanes) * i) RunningLanes(wheels[i]->run);
            body.velocity += linearKick;
            body.angularVelocity += angularKick;
            // All struts first, then all tyres: the tyres then see the body as the struts together left it,
            // not the lean one strut alone would give it (which, wheel by wheel, adds up to a creep).
            for (int i = 0; i < wheelCount; ++i)
                Suspension(body, *wheels[i], h, inverseH);
            for (int i = 0; i < wheelCount; ++i)
                Tyre(body, *wheels[i], h);
            if (everyone) continue;
            body.velocity = Vector3Lanes::Select(active, body.velocity, before.velocity);
            body.angularVelocity = Vector3Lanes::Select(active, body.angularVelocity, before.angularVelocity);
            for (int i = 0; i < wheelCount; ++i)
                wheels[i]->run.KeepActive(active, *running[i]);
        }

        for (int lane = 0; lane < carCount; ++lane) {
            const Vehicle& car = cars[lane];
            ChassisMotion& chassis = *car.chassis;
            chassis.velocity = body.velocity.Get(lane);
            chassis.angularVelocity = body.angularVelocity.Get(lane);
            for (int i = 0; i < std::min(car.count, MaxWheels); ++i) {
                wheels[i]->Get(lane, *prepared[lane][i]);
                Finish(chassis, *prepared[lane][i], step, std::max(1, car.subSteps));
            }
        }
    }
};

// Four cars at a time. Processors with AVX get a copy in three-operand instructions, which need no register
// copies to keep their inputs: the same operations, so the same results (no fused multiply-add, which would
// round differently).
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx", "default")))
#endif
void StepFour(const Vehicle* cars, int carCount, float step) {
    Batch<Lanes::Float>::Run(cars, carCount, step);
}

#if defined(__x86_64__) && defined(__GNUC__)
// Eight cars at a time in 256-bit registers.
__attribute__((target("avx"))) void StepEight(const Vehicle* cars, int carCount, float step) {
    Batch<Lanes::Float8>::Run(cars, carCount, step);
}
#endif

} // namespace

int SubStepCount(const WheelSubSteps& subSteps, float forwardSpeed) {
    int n = std::fabs(forwardSpeed) < subSteps.speedThreshold ? subSteps.stepsBelow : subSteps.stepsAbove;
    return std::max(1, n);
}

void Step(const Vehicle* cars, int carCount, float step) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (carCount > 4 && __builtin_cpu_supports("avx")) {
        for (int first = 0; first < carCount; first += 8)
            StepEight(cars + first, std::min(8, carCount - first), step);
        return;
    }
#endif
    for (int first = 0; first < carCount; first += 4)
        StepFour(cars + first, std::min(4, carCount - first), step);
}

void Step(ChassisMotion& chassis, WheelSim* wheels, int count, float step, int subSteps) {
    Vehicle car{&chassis, wheels, count, subSteps};
    Step(&car, 1, step);
}

} // namespace VehicleSolver
