/*
 * Translates normalised wheel settings into collider values and back. Applying a configuration
 * interpolates each friction, and for a full one the spring and damper too, between the class's
 * fixed ends; CheckFirstEnable does the inverse to read a configuration out of an existing
 * collider. The collider and body are looked up on first use and cached. That cache also marks
 * whether the configurator has been used, so CheckFirstEnable has to run before the other methods.
 */
#include "vehicle/Zel_WheelCollider.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace Zel_Physics::Wheel {
namespace {

// One number drives the whole curve: f = 0.5 gives a peak of 2.6 and an asymptote of 2.325. Both
// slips have equal ends, so they stay at 0.4 and 0.6 for every f.
WheelFrictionCurve CurveFor(float f) {
    using Z = Zel_WheelCollider;
    WheelFrictionCurve curve;
    curve.extremumSlip = Mathf::Lerp(Z::minExtremumSlip, Z::maxExtremumSlip, f);
    curve.extremumValue = Mathf::Lerp(Z::minExtremumValue, Z::maxExtremumValue, f);
    curve.asymptoteSlip = Mathf::Lerp(Z::minAsymptoteSlip, Z::maxAsymptoteSlip, f);
    curve.asymptoteValue = Mathf::Lerp(Z::minAsymptoteValue, Z::maxAsymptoteValue, f);
    curve.stiffness = 1;
    return curve;
}

} // namespace

::WheelCollider* Zel_WheelCollider::WheelCollider() {
    if (!m_WheelCollider) m_WheelCollider = GetComponent<::WheelCollider>();
    return m_WheelCollider.Get();
}

RigidBody* Zel_WheelCollider::RB() {
    if (m_RB) return m_RB.Get();
    ::WheelCollider* wheel = WheelCollider();
    if (!wheel) return nullptr;
    // Before the physics world has seen the wheel, its body is the one above it in the hierarchy.
    RigidBody* body = wheel->attachedRigidBody();
    if (!body) body = wheel->GetComponentInParent<RigidBody>();
    // A null result leaves the cache empty, so the next call searches again.
    m_RB = body;
    return body;
}

void Zel_WheelCollider::UpdateStiffness(float forward, float sideways) {
    ::WheelCollider* wheel = WheelCollider();
    if (!wheel) return;
    // The curve is copied, changed and written back whole, which keeps its slips and values as
    // they were.
    WheelFrictionCurve f = wheel->forwardFriction();
    f.stiffness = forward;
    wheel->SetForwardFriction(f);
    WheelFrictionCurve s = wheel->sidewaysFriction();
    s.stiffness = sideways;
    wheel->SetSidewaysFriction(s);
}

void Zel_WheelCollider::UpdateConfig(const Zel_WheelColliderConfig& newConfig) {
    // Without a body nothing is applied or stored.
    if (!RB()) {
        Log::Error("WheelCollider without attached RigidBody");
        return;
    }
    ::WheelCollider* wheel = WheelCollider();
    // Only the frictions are remembered. Physical values from a full configuration go to the
    // collider but not into WheelConfig, so a later UpdateConfig() works from the older ones.
    WheelConfig.ForwardFriction = newConfig.ForwardFriction;
    WheelConfig.SidewaysFriction = newConfig.SidewaysFriction;
    if (newConfig.IsFullConfig) {
        wheel->SetMass(newConfig.Mass);
        wheel->SetRadius(newConfig.Radius);
        wheel->SetWheelDampingRate(newConfig.WheelDampingRate);
        wheel->SetSuspensionDistance(newConfig.SuspensionDistance);
        wheel->SetForceAppPointDistance(newConfig.ForceAppPointDistance);
        wheel->SetCenter(newConfig.Center);
        WheelSpring spring;
        spring.spring = Mathf::Lerp(minSpring, maxSpring, newConfig.Spring);
        spring.damper = Mathf::Lerp(minDamper, maxDamper, newConfig.Damper);
        spring.targetPosition = newConfig.TargetPoint;
        wheel->SetSuspensionSpring(spring);
    }
    // Replaces the whole curve, so a stiffness set through UpdateStiffness is lost and must be set
    // again.
    wheel->SetForwardFriction(CurveFor(newConfig.ForwardFriction));
    wheel->SetSidewaysFriction(CurveFor(newConfig.SidewaysFriction));
}

void Zel_WheelCollider::UpdateConfig() {
    UpdateConfig(WheelConfig);
}

bool Zel_WheelCollider::CheckFirstEnable() {
    // A filled cache means some method has already found the collider, and WheelConfig is then
    // left alone.
    if (m_WheelCollider) return false;
    ::WheelCollider* wheel = WheelCollider();
    if (!wheel) return false;
    const WheelSpring& spring = wheel->suspensionSpring();
    WheelConfig = Zel_WheelColliderConfig{};
    WheelConfig.Mass = wheel->mass();
    WheelConfig.Radius = wheel->radius();
    WheelConfig.WheelDampingRate = wheel->wheelDampingRate();
    WheelConfig.SuspensionDistance = wheel->suspensionDistance();
    WheelConfig.ForceAppPointDistance = wheel->forceAppPointDistance();
    WheelConfig.Center = wheel->center();
    // Plain division undoes the interpolation only because minSpring and minDamper are 0; 30000
    // N/m becomes 0.5.
    WheelConfig.Spring = spring.spring / maxSpring;
    WheelConfig.Damper = spring.damper / maxDamper;
    WheelConfig.TargetPoint = spring.targetPosition;
    // Friction is recovered from the curve's peak alone: 2.6 gives (2.6 - 0.7) / 3.8 = 0.5. The
    // collider's slips, asymptote and stiffness are not read, so applying the result replaces them
    // with CurveFor's.
    float range = maxExtremumValue - minExtremumValue;
    WheelConfig.ForwardFriction = (wheel->forwardFriction().extremumValue - minExtremumValue) / range;
    WheelConfig.SidewaysFriction = (wheel->sidewaysFriction().extremumValue - minExtremumValue) / range;
    return true;
}

} // namespace Zel_Physics::Wheel
