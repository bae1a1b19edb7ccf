// The physics world's wheel phase: each body's wheels cast for the ground and run the sub-stepped wheel
// physics; the summed impulses reach the body before the library integrates it.
#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/GroundCache.h"
#include "engine/physics/PhysicsLookup.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TyreModel.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <new>

namespace {

constexpr int MaxWheelsPerBody = VehicleSolver::MaxWheels;
// The ground is found with a small sphere at the bottom of the wheel: steadier than a ray over kerbs and
// mesh seams, yet narrow enough not to climb a wall beside the tyre. Fraction of the wheel radius.
constexpr float ContactSphereFraction = 0.3f;
// How far past this step's casts a car's ground cache gathers, so that it serves the next steps too: all
// round by `GatherRoom` m, and ahead along the car's motion over `GatherSteps` steps. More room means fewer
// walks of the track's tree but more triangles for each wheel to look at.
constexpr float GatherRoom = 1.0f;
constexpr float GatherSteps = 8.0f;
// Fastest a hit may set a car rolling or pitching, rad/s: a car scraping a barrier or bumped by another
// is pushed and turned, but not flipped (about 4.5 rad/s would take an ordinary car over). The bodies'
// single contact points stand in for a whole side pressed against a wall, often at a top corner far above
// the centre of mass, which on its own rolled a car over at a 10-degree scrape at 80 km/h.
constexpr float ContactTiltRateLimit = 2.5f;

// Fills the rows of a moving body's inverse mass at `point`: the velocity change there per unit impulse,
// v/m + (I^-1 (r x v)) x r, scaled by `sharers`, the wheels of one car standing on it. Each wheel then
// reckons with its share of the body alone, so together they never push it further than it gives.
void GroundInverseMass(const btRigidBody& ground, const Vector3& point, float sharers, Vector3 rows[3]) {
    const Vector3 arm = point - FromBullet(ground.getCenterOfMassPosition());
    const btMatrix3x3& inverseInertia = ground.getInvInertiaTensorWorld();
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int j = 0; j < 3; ++j) {
        const Vector3 spin = FromBullet(inverseInertia * ToBullet(Vector3::Cross(arm, axes[j])));
        // The matrix is symmetric: its columns are its rows.
        rows[j] = (axes[j] * ground.getInvMass() + Vector3::Cross(spin, arm)) * sharers;
    }
}

} // namespace

// What one car's wheel phase keeps between its casts, the solver and its impulses.
struct PhysicsWorld::VehicleScratch {
    RigidBody* body = nullptr;
    int count = 0;
    ChassisMotion chassis;
    std::array<WheelSim, MaxWheelsPerBody> sims;
    std::array<const btCollisionObject*, MaxWheelsPerBody> grounds{};
    std::array<int, MaxWheelsPerBody> groundChildren{};
    VehicleSolver::Vehicle solve;
};

void PhysicsWorld::StepWheels(float seconds) {
    m_MovingObjects.clear();
    for (RigidBody* body : m_Bodies)
        if (body->m_InWorld) m_MovingObjects.push_back(body->m_Body.get());
    // Cars are taken a few at a time, enough for the widest batch, sorted by sub-step count so
    // that each batch of lanes runs alike.
    constexpr int Group = VehicleSolver::BatchWidth;
    // Made only for the cars there are: each holds a car's worth of wheels.
    alignas(VehicleScratch) std::byte storage[sizeof(VehicleScratch) * Group];
    std::array<VehicleScratch*, Group> cars{};
    std::array<VehicleSolver::Vehicle, Group> solve;
    auto flush = [&](int n) {
        for (int i = 0; i < n; ++i)
            solve[static_cast<size_t>(i)] = cars[static_cast<size_t>(i)]->solve;
        // Insertion sort: stable, and unlike std::stable_sort it needs no buffer.
        for (int i = 1; i < n; ++i)
            for (int j = i;
                 j > 0 && solve[static_cast<size_t>(j)].subSteps < solve[static_cast<size_t>(j - 1)].subSteps;
                 --j)
                std::swap(solve[static_cast<size_t>(j)], solve[static_cast<size_t>(j - 1)]);
        VehicleSolver::Step(solve.data(), n, seconds);
        for (int i = 0; i < n; ++i)
            FinishVehicle(*cars[static_cast<size_t>(i)]);
    };
    int pending = 0;
    for (RigidBody* body : m_Bodies) {
        if (body->m_Wheels.empty() || !body->m_InWorld || body->m_IsKinematic) continue;
        auto slot = static_cast<size_t>(pending);
        cars[slot] = ::new (storage + sizeof(VehicleScratch) * slot) VehicleScratch;
        PrepareVehicle(*body, seconds, *cars[slot]);
        if (++pending == Group) {
            flush(pending);
            pending = 0;
        }
    }
    if (pending > 0) flush(pending);
}

void PhysicsWorld::PrepareVehicle(RigidBody& body, float seconds, VehicleScratch& car) {
    btRigidBody& rb = *body.m_Body;
    const int count = std::min(static_cast<int>(body.m_Wheels.size()), MaxWheelsPerBody);

    car.body = &body;
    car.count = count;
    ChassisMotion& chassis = car.chassis;
    chassis.centreOfMass = FromBullet(rb.getCenterOfMassPosition());
    chassis.velocity = FromBullet(rb.getLinearVelocity());
    chassis.angularVelocity = FromBullet(rb.getAngularVelocity());
    chassis.inverseMass = rb.getInvMass();
    const btMatrix3x3& inertia = rb.getInvInertiaTensorWorld();
    for (int r = 0; r < 3; ++r)
        chassis.inverseInertia[r] = FromBullet(inertia[r]);
    chassis.gravity = body.m_UseGravity ? m_Gravity : Vector3::zero();
    chassis.linearAcceleration = chassis.gravity + FromBullet(rb.getTotalForce()) * chassis.inverseMass;
    chassis.angularAcceleration = chassis.InverseInertiaTimes(FromBullet(rb.getTotalTorque()));
    Quaternion bodyRotation = FromBullet(rb.getWorldTransform().getRotation());
    Quaternion toBody = Quaternion::Inverse(bodyRotation);

    std::array<WheelSim, MaxWheelsPerBody>& sims = car.sims;
    std::array<Vector2, MaxWheelsPerBody> footprint;
    std::array<float, MaxWheelsPerBody> shares;
    WheelSubSteps subSteps = body.m_Wheels[0]->m_Parameters.subSteps;

    // Each wheel sweeps its contact sphere from a wheel radius above full compression down to full extension.
    std::array<Vector3, MaxWheelsPerBody> sweepFrom, sweepTo;
    std::array<float, MaxWheelsPerBody> sphereRadius;
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
    for (int i = 0; i < count; ++i) {
        WheelCollider& wheel = *body.m_Wheels[static_cast<size_t>(i)];
        const WheelParameters& p = wheel.m_Parameters;
        subSteps.stepsBelow = std::max(subSteps.stepsBelow, p.subSteps.stepsBelow);
        subSteps.stepsAbove = std::max(subSteps.stepsAbove, p.subSteps.stepsAbove);

        Transform* t = wheel.transform();
        Quaternion rotation = t->rotation();
        WheelSim& sim = sims[static_cast<size_t>(i)];
        sim.parameters = &p;
        sim.state = &wheel.m_State;
        WheelContact& c = sim.contact;
        c = WheelContact{};
        c.up = rotation * Vector3::up();
        c.anchor = t->TransformPoint(p.center);
        c.forward = Quaternion::AngleAxis(p.steerAngle, c.up) * (rotation * Vector3::forward());

        float radius = std::max(p.radius * ContactSphereFraction, 0.01f);
        Vector3 bottom = c.anchor - c.up * (p.radius - radius);
        sweepFrom[static_cast<size_t>(i)] = bottom + c.up * p.radius;
        sweepTo[static_cast<size_t>(i)] = bottom - c.up * p.suspensionDistance;
        sphereRadius[static_cast<size_t>(i)] = radius;
        btVector3 room(radius, radius, radius);
        for (const Vector3* end : {&sweepFrom[static_cast<size_t>(i)], &sweepTo[static_cast<size_t>(i)]}) {
            low.setMin(ToBullet(*end) - room);
            high.setMax(ToBullet(*end) + room);
        }
        Vector3 local = toBody * (c.anchor - chassis.centreOfMass);
        footprint[static_cast<size_t>(i)] = {local.x, local.z};
    }

    if (!body.m_GroundCache) body.m_GroundCache = std::make_unique<GroundCache>();
    btVector3 ahead = ToBullet(chassis.velocity * (seconds * GatherSteps));
    btVector3 room(GatherRoom, GatherRoom, GatherRoom);
    btVector3 gatherLow = low, gatherHigh = high;
    gatherLow.setMin(low + ahead);
    gatherHigh.setMax(high + ahead);
    body.m_GroundCache->Prepare(*m_World, m_MovingObjects, low, high, gatherLow - room, gatherHigh + room,
                                &rb, m_Layers.CollisionMask(body.m_Handle.layer), m_StaticVersion);

    for (int i = 0; i < count; ++i) {
        const WheelParameters& p = body.m_Wheels[static_cast<size_t>(i)]->m_Parameters;
        WheelContact& c = sims[static_cast<size_t>(i)].contact;
        GroundHit ground;
        if (body.m_GroundCache->Cast(sphereRadius[static_cast<size_t>(i)], sweepFrom[static_cast<size_t>(i)],
                                     sweepTo[static_cast<size_t>(i)], ground)) {
            c.hit = true;
            c.point = ground.contact.point;
            Vector3 n = ground.contact.normal;
            c.normal = n.sqrMagnitude() < 1e-12f ? c.up : n.normalized();
            c.travel = -p.radius + ground.contact.fraction * (p.radius + p.suspensionDistance);
            car.grounds[static_cast<size_t>(i)] = ground.object;
            car.groundChildren[static_cast<size_t>(i)] = ground.child;
            if (const btRigidBody* other = btRigidBody::upcast(ground.object))
                c.groundVelocity = FromBullet(
                    other->getVelocityInLocalPoint(ToBullet(c.point) - other->getCenterOfMassPosition()));
        }
    }
    for (int i = 0; i < count; ++i) {
        const btCollisionObject* groundObject = car.grounds[static_cast<size_t>(i)];
        const btRigidBody* other = groundObject ? btRigidBody::upcast(groundObject) : nullptr;
        if (!other || other->getInvMass() <= 0) continue;
        auto sharers =
            static_cast<float>(std::count(car.grounds.begin(), car.grounds.begin() + count, groundObject));
        WheelContact& c = sims[static_cast<size_t>(i)].contact;
        GroundInverseMass(*other, c.point, sharers, c.groundInverseMass);
    }

    TyreModel::SprungMassShares(footprint.data(), count, Vector2::zero(), shares.data());
    for (int i = 0; i < count; ++i) {
        float sprung = shares[static_cast<size_t>(i)] * body.m_Mass;
        sims[static_cast<size_t>(i)].contact.sprungMass = sprung;
        body.m_Wheels[static_cast<size_t>(i)]->m_SprungMass = sprung;
    }

    Vector3 forward = bodyRotation * Vector3::forward();
    int n = VehicleSolver::SubStepCount(subSteps, Vector3::Dot(chassis.velocity, forward));
    car.solve = {&chassis, sims.data(), count, n};
}

void PhysicsWorld::FinishVehicle(VehicleScratch& car) {
    RigidBody& body = *car.body;
    btRigidBody& rb = *body.m_Body;
    const ChassisMotion& chassis = car.chassis;
    const int count = car.count;
    if (!std::isfinite(chassis.linearImpulse.sqrMagnitude() + chassis.angularImpulse.sqrMagnitude())) {
        // Last line of defence: a wheel that produced nonsense this step starts again from rest rather
        // than handing it to the body.
        for (int i = 0; i < count; ++i)
            body.m_Wheels[static_cast<size_t>(i)]->m_State = WheelState{};
        body.m_SpinAfterWheels = FromBullet(rb.getAngularVelocity());
        return;
    }
    rb.applyCentralImpulse(ToBullet(chassis.linearImpulse));
    rb.applyTorqueImpulse(ToBullet(chassis.angularImpulse));
    body.m_SpinAfterWheels = FromBullet(rb.getAngularVelocity());
    for (int i = 0; i < count; ++i) {
        WheelCollider& wheel = *body.m_Wheels[static_cast<size_t>(i)];
        const btCollisionObject* groundObject = car.grounds[static_cast<size_t>(i)];
        Collider* hitCollider = ColliderOf(groundObject, car.groundChildren[static_cast<size_t>(i)]);
        if (wheel.m_State.hit.collider.Get() != hitCollider) wheel.m_State.hit.collider = hitCollider;
        // The ground pushes back: a car on a moving body drives it too.
        btRigidBody* other =
            groundObject ? const_cast<btRigidBody*>(btRigidBody::upcast(groundObject)) : nullptr;
        if (other && other->getInvMass() > 0) {
            const WheelContact& c = car.sims[static_cast<size_t>(i)].contact;
            other->applyImpulse(ToBullet(c.reactionImpulse),
                                ToBullet(c.point) - other->getCenterOfMassPosition());
            other->activate(true);
        }
    }
}

void PhysicsWorld::LimitContactTilt() {
    for (RigidBody* body : m_Bodies) {
        if (body->m_Wheels.empty() || !body->m_InWorld || body->m_IsKinematic) continue;
        btRigidBody& rb = *body->m_Body;
        const Quaternion rotation = FromBullet(rb.getWorldTransform().getRotation());
        Vector3 spin = FromBullet(rb.getAngularVelocity());
        bool changed = false;
        for (const Vector3& axis : {rotation * Vector3::forward(), rotation * Vector3::right()}) {
            // Only what contacts added beyond the limit goes; a faster roll the car already had is its own.
            const float rate = Vector3::Dot(spin, axis), before = Vector3::Dot(body->m_SpinAfterWheels, axis);
            const float allowed = std::max(ContactTiltRateLimit, std::fabs(before));
            if (std::fabs(rate) <= allowed) continue;
            spin += axis * (std::copysign(allowed, rate) - rate);
            changed = true;
        }
        if (changed) rb.setAngularVelocity(ToBullet(spin));
    }
}
