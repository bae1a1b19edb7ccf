/*
 * Wraps a Bullet rigid body as an engine component: it joins the current physics world when
 * enabled and leaves it when disabled or destroyed. Setters sanitise what game code passes in,
 * then write to the Bullet body at once or, for centre of mass and kinematic changes, also mark
 * the body and the world for a rebuild. Pose requests are only stored here as a move target. Force
 * calls are converted to plain forces or impulses by ScaleForMode before they reach Bullet.
 * Between physics steps, Update blends the last two step poses into the transform.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/GroundCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelParameters.h"

#include <cmath>

namespace {
// Bullet reads a mass of zero as an immovable body, so the lower limit stays above it.
constexpr float MinMass = 1e-4f; // kg
constexpr float MaxValue = 1e7f; // clamp for speeds and forces from outside, so no NaN gets in
btVector3 Safe(const Vector3& v) {
    return ToBullet(WheelInput::Finite(v));
}
} // namespace

// The Bullet body holds a raw pointer to m_Shape, which is declared before m_Body and so is built
// first and destroyed last. The inertia of 1 is a placeholder that ApplyMassProperties replaces.
RigidBody::RigidBody() : m_Shape(std::make_unique<btCompoundShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(m_Mass, nullptr, m_Shape.get(), btVector3(1, 1, 1));
    m_Body = std::make_unique<btRigidBody>(info);
    m_Body->setUserPointer(&m_Handle);
    m_Handle.body = this;
    m_Body->setDamping(0, 0); // drag is ours, see PhysicsWorld::SyncIn
}

RigidBody::~RigidBody() {
    // Has to happen while m_Body still exists, since members are destroyed after this destructor's
    // body has run.
    if (m_World) m_World->RemoveBody(*this);
}

void RigidBody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(*this);
}

void RigidBody::OnDisable() {
    if (m_World) m_World->RemoveBody(*this);
}

void RigidBody::SetMass(float mass) {
    m_Mass = WheelInput::Finite(mass, MinMass, MaxValue, 1.0f);
    ApplyMassProperties();
}

void RigidBody::SetCenterOfMass(const Vector3& localPoint) {
    m_CenterOfMass = WheelInput::Finite(localPoint);
    m_CenterOfMassSet = true;
    // The body's origin in the library is its centre of mass: rebuilt with the compound.
    m_NeedsRebuild = true;
    if (m_World) m_World->MarkDirty();
}

void RigidBody::ResetCenterOfMass() {
    m_CenterOfMassSet = false;
    m_NeedsRebuild = true;
    if (m_World) m_World->MarkDirty();
}

// Reads m_IsKinematic and the compound's current children, so both must be up to date before the
// call. With no colliders a 3 kg body gets 3 / 6 = 0.5 kg*m^2 about each axis.
void RigidBody::ApplyMassProperties() {
    if (m_IsKinematic) {
        m_Body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (m_Shape->getNumChildShapes() > 0)
            m_Shape->calculateLocalInertia(m_Mass, inertia);
        else
            inertia = btVector3(m_Mass, m_Mass, m_Mass) / 6.0f; // a unit cube until colliders arrive
        m_Body->setMassProps(m_Mass, inertia);
    }
    // Bullet caches the world-space inverse inertia; without this, torques applied before the next
    // step would use the old one.
    m_Body->updateInertiaTensor();
    m_Body->activate(true);
}

Vector3 RigidBody::worldCenterOfMass() const {
    return FromBullet(m_Body->getCenterOfMassPosition());
}
Vector3 RigidBody::velocity() const {
    return FromBullet(m_Body->getLinearVelocity());
}
Vector3 RigidBody::angularVelocity() const {
    return FromBullet(m_Body->getAngularVelocity());
}

void RigidBody::SetVelocity(const Vector3& velocity) {
    m_Body->setLinearVelocity(Safe(velocity));
    m_Body->activate(true);
}

void RigidBody::SetAngularVelocity(const Vector3& angularVelocity) {
    m_Body->setAngularVelocity(Safe(angularVelocity));
    m_Body->activate(true);
}

// Bullet wants the offset from the centre of mass in world axes and returns velocity + spin x
// offset: at 2 rad/s, a point 3 m from the axis gains 6 m/s.
Vector3 RigidBody::GetPointVelocity(const Vector3& worldPoint) const {
    return FromBullet(
        m_Body->getVelocityInLocalPoint(ToBullet(worldPoint) - m_Body->getCenterOfMassPosition()));
}

void RigidBody::SetDrag(float drag) {
    m_Drag = WheelInput::Finite(drag, 0, MaxValue, 0);
}
void RigidBody::SetAngularDrag(float drag) {
    m_AngularDrag = WheelInput::Finite(drag, 0, MaxValue, 0);
}

void RigidBody::SetUseGravity(bool use) {
    m_UseGravity = use;
    int flags = m_Body->getFlags();
    // The flag stops the world from giving the body its gravity later; the call below changes the
    // gravity the body already holds.
    m_Body->setFlags(use ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
    m_Body->setGravity(use && m_World ? ToBullet(m_World->gravity()) : btVector3(0, 0, 0));
}

void RigidBody::SetIsKinematic(bool kinematic) {
    if (kinematic == m_IsKinematic) return;
    m_IsKinematic = kinematic;
    int flags = m_Body->getCollisionFlags();
    m_Body->setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                        : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) {
        m_Body->setLinearVelocity(btVector3(0, 0, 0));
        m_Body->setAngularVelocity(btVector3(0, 0, 0));
    }
    // The library sorts bodies by kind when they are added: re-add.
    m_NeedsRebuild = true;
    if (m_World) m_World->MarkDirty();
    ApplyMassProperties();
}

Vector3 RigidBody::position() const {
    return m_HasMoveTarget ? m_MovePosition : transform()->position();
}

Quaternion RigidBody::rotation() const {
    return m_HasMoveTarget ? m_MoveRotation : transform()->rotation();
}

void RigidBody::MovePosition(const Vector3& position) {
    // Only the first request since the last target takes the other half of the pose from the
    // transform, so MovePosition and MoveRotation combine in either order.
    if (!m_HasMoveTarget) m_MoveRotation = transform()->rotation();
    m_MovePosition = WheelInput::Finite(position);
    m_HasMoveTarget = true;
}

void RigidBody::MoveRotation(const Quaternion& rotation) {
    if (!m_HasMoveTarget) m_MovePosition = transform()->position();
    Quaternion q = rotation.normalized();
    // One NaN or infinite component makes the whole sum non-finite, so a single test covers all
    // four.
    m_MoveRotation = std::isfinite(q.x + q.y + q.z + q.w) ? q : Quaternion::identity();
    m_HasMoveTarget = true;
}

// Bullet divides by mass or inertia, so the mass-free modes multiply by it first: 2 m/s^2 on 1200
// kg becomes 2400 N.
Vector3 RigidBody::ScaleForMode(const Vector3& v, ForceMode mode, bool linear) const {
    Vector3 safe = WheelInput::Finite(v);
    if (mode != ForceMode::Acceleration && mode != ForceMode::VelocityChange) return safe;
    if (linear) return safe * m_Mass;
    // Mass-free angular modes: scale by the inertia so the change is the same for any body.
    btVector3 scaled = m_Body->getInvInertiaTensorWorld().inverse() * ToBullet(safe);
    return FromBullet(scaled);
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    if (m_IsKinematic) return;
    btVector3 f = ToBullet(ScaleForMode(force, mode, true));
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        m_Body->applyCentralForce(f);
    else
        m_Body->applyCentralImpulse(f);
    m_Body->activate(true);
}

void RigidBody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    AddForce(transform()->rotation() * localForce, mode);
}

// The acceleration modes cancel only the mass here; the spin from an off-centre push still depends
// on the body's inertia.
void RigidBody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (m_IsKinematic) return;
    btVector3 f = ToBullet(ScaleForMode(force, mode, true));
    btVector3 arm = Safe(worldPoint) - m_Body->getCenterOfMassPosition();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        m_Body->applyForce(f, arm);
    else
        m_Body->applyImpulse(f, arm);
    m_Body->activate(true);
}

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode) {
    // A kinematic body's inverse inertia is zero, which ScaleForMode could not invert.
    if (m_IsKinematic) return;
    btVector3 t = ToBullet(ScaleForMode(torque, mode, false));
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        m_Body->applyTorque(t);
    else
        m_Body->applyTorqueImpulse(t);
    m_Body->activate(true);
}

void RigidBody::Update() {
    if (m_Interpolation != RigidBodyInterpolation::Interpolate || !m_World || m_IsKinematic) return;
    float step = Time::fixedDeltaTime();
    // With a 0.02 s step, 0.015 s after the last one gives t = 0.75. The picture thus trails the
    // simulation by up to one step, and the clamp holds the newest pose rather than extrapolating.
    float t = step > 0 ? Mathf::Clamp01((Time::time() - Time::fixedTime()) / step) : 1.0f;
    Transform* tr = transform();
    tr->SetPositionAndRotation(Vector3::Lerp(m_PreviousPosition, m_CurrentPosition, t),
                               Quaternion::Slerp(m_PreviousRotation, m_CurrentRotation, t));
    // Our own write: the world must not take it for a teleport.
    m_SeenVersion = tr->version();
}
