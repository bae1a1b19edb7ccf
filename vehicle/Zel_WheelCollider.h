#pragma once
// The wheel configurator on each wheel collider's object: maps a normalised wheel configuration onto the
// collider's physical values, and changes the tyres' friction stiffness for the handbrake.
#include "balance/Zel_WheelColliderConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class RigidBody;
class WheelCollider;

namespace Zel_Physics::Wheel {

class Zel_WheelCollider : public Behaviour {
public:
    // Ends of every normalised range.
    static constexpr float minSpring = 0, maxSpring = 60000; // N/m
    static constexpr float minDamper = 0, maxDamper = 10000; // N*s/m
    static constexpr float minExtremumSlip = 0.4f, maxExtremumSlip = 0.4f;
    static constexpr float minExtremumValue = 0.7f, maxExtremumValue = 4.5f;
    static constexpr float minAsymptoteSlip = 0.6f, maxAsymptoteSlip = 0.6f;
    static constexpr float minAsymptoteValue = 0.65f, maxAsymptoteValue = 4.0f;

    // Template (or derived by CheckFirstEnable); UpdateConfig(newConfig) overwrites only its two frictions.
    Zel_WheelColliderConfig WheelConfig;

    // The wheel collider on this object (looked up once).
    ::WheelCollider* WheelCollider();
    // The rigid body the collider is attached to, or null.
    RigidBody* RB();

    // Stiffness of the forward and the sideways friction curve; the other curve values stay.
    void UpdateStiffness(float forward, float sideways);
    // Applies a configuration: the frictions always (stiffness back to 1), the physical values when full.
    void UpdateConfig(const Zel_WheelColliderConfig& newConfig);
    void UpdateConfig();
    // On a configurator that has not looked up its collider yet: derives WheelConfig from the collider's
    // current values and returns true. Otherwise false, nothing changed.
    bool CheckFirstEnable();

private:
    Ref<::WheelCollider> m_WheelCollider; // cache
    Ref<RigidBody> m_RB;                  // cache
};

} // namespace Zel_Physics::Wheel
