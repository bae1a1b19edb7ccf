/*
 * Holds one wheel's settings and turns the state left by the physics step into rpm, ground contact
 * and pose. Setters pass values through WheelInput or std::clamp into m_Parameters, which the
 * world reads in place during its step, so a change is felt from the next step on. Enabling
 * registers the wheel with the current world; disabling and destruction take it out through
 * m_World.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {
constexpr float Huge = 1e7f;       // beyond any sensible torque or length
constexpr float MinRadius = 0.01f; // m
constexpr float MinMass = 0.01f;   // kg
constexpr int MaxSubSteps = 100;
constexpr float MaxTorque = 1e6f;  // N*m, far beyond any car
constexpr float MaxLength = 10.0f; // m, for radius, travel and offsets
} // namespace

using WheelInput::Finite;

WheelCollider::~WheelCollider() {
    // The body's wheel list holds plain pointers that the step dereferences, so a dying wheel has
    // to leave it first.
    if (m_World) m_World->RemoveWheel(*this);
}

void WheelCollider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddWheel(*this);
}

void WheelCollider::OnDisable() {
    if (m_World) m_World->RemoveWheel(*this);
    // Drops spin, contact and grip anchor, so a wheel enabled again elsewhere is not held to its
    // old spot.
    m_State = WheelState{};
}

void WheelCollider::SetMass(float mass) {
    m_Parameters.mass = Finite(mass, MinMass, Huge, 20.0f);
}
void WheelCollider::SetRadius(float radius) {
    m_Parameters.radius = Finite(radius, MinRadius, MaxLength, 0.5f);
}
void WheelCollider::SetWheelDampingRate(float rate) {
    m_Parameters.dampingRate = Finite(rate, 0, Huge, 0);
}
void WheelCollider::SetSuspensionDistance(float distance) {
    m_Parameters.suspensionDistance = Finite(distance, 0, MaxLength, 0);
}
void WheelCollider::SetForceAppPointDistance(float distance) {
    m_Parameters.forceAppPointDistance = Finite(distance, -MaxLength, MaxLength, 0);
}
void WheelCollider::SetCenter(const Vector3& center) {
    m_Parameters.center = Finite(center);
}
void WheelCollider::SetSuspensionSpring(const WheelSpring& spring) {
    m_Parameters.suspensionSpring = WheelInput::Sanitised(spring);
}
void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve) {
    m_Parameters.forwardFriction = WheelInput::Sanitised(curve);
}
void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve) {
    m_Parameters.sidewaysFriction = WheelInput::Sanitised(curve);
}
void WheelCollider::SetSteerAngle(float degrees) {
    m_Parameters.steerAngle = Finite(degrees, -Huge, Huge, 0);
}
void WheelCollider::SetMotorTorque(float torque) {
    m_Parameters.motorTorque = Finite(torque, -MaxTorque, MaxTorque, 0);
}
void WheelCollider::SetBrakeTorque(float torque) {
    // Bounded below by 0, unlike motor torque, whose sign gives the direction of drive.
    m_Parameters.brakeTorque = Finite(torque, 0, MaxTorque, 0);
}

void WheelCollider::SetVehicleSubSteps(float speedThreshold, int stepsBelow, int stepsAbove) {
    // At least one sub-step remains: 0 becomes 1 and 250 becomes 100. The car takes its threshold
    // from the body's first wheel.
    m_Parameters.subSteps = {Finite(speedThreshold, 0, Huge, 0), std::clamp(stepsBelow, 1, MaxSubSteps),
                             std::clamp(stepsAbove, 1, MaxSubSteps)};
}

RigidBody* WheelCollider::attachedRigidBody() const {
    return m_Body ? m_Body : GetComponentInParent<RigidBody>();
}

float WheelCollider::rpm() const {
    // Radians per second to turns per minute, sign kept: 10 rad/s gives about 95.5.
    return m_State.angularVelocity * 60.0f / (2.0f * Mathf::PI);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!m_State.grounded) return false;
    hit = m_State.hit;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    Quaternion own = t->rotation();
    // Travel counts down from full compression, so an airborne wheel is drawn hanging at full
    // extension.
    float travel = m_State.grounded ? m_State.travel : m_Parameters.suspensionDistance;
    position = t->TransformPoint(m_Parameters.center) - own * Vector3::up() * travel;
    // Applied right to left: spin about the axle first, then steer, so the axle turns with the
    // steering.
    rotation = own * Quaternion::AngleAxis(m_Parameters.steerAngle, Vector3::up()) *
               Quaternion::AngleAxis(m_State.spinAngle, Vector3::right());
}
