#pragma once
// One car wheel on the rigid body above it: suspension, tyre friction, spin, motor and brake torque.
// The physics world steps all wheels of a body together (sub-stepped) before it integrates the body.
// The suspension hangs from `center` along the object's down axis; positive steer turns to the right.
#include "engine/core/Behaviour.h"
#include "engine/physics/VehicleSolver.h"

class PhysicsWorld;
class RigidBody;

class WheelCollider final : public Behaviour {
public:
    ~WheelCollider() override;

    float mass() const { return m_Parameters.mass; } // kg
    void SetMass(float mass);
    float radius() const { return m_Parameters.radius; } // m
    void SetRadius(float radius);
    float wheelDampingRate() const { return m_Parameters.dampingRate; } // N*m*s/rad
    void SetWheelDampingRate(float rate);
    float suspensionDistance() const { return m_Parameters.suspensionDistance; } // m
    void SetSuspensionDistance(float distance);
    float forceAppPointDistance() const { return m_Parameters.forceAppPointDistance; } // m above the contact
    void SetForceAppPointDistance(float distance);
    const Vector3& center() const { return m_Parameters.center; } // local, at full compression
    void SetCenter(const Vector3& center);
    const WheelSpring& suspensionSpring() const { return m_Parameters.suspensionSpring; }
    void SetSuspensionSpring(const WheelSpring& spring);
    const WheelFrictionCurve& forwardFriction() const { return m_Parameters.forwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& sidewaysFriction() const { return m_Parameters.sidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);
    float steerAngle() const { return m_Parameters.steerAngle; } // degrees, positive right
    void SetSteerAngle(float degrees);
    float motorTorque() const { return m_Parameters.motorTorque; } // N*m
    void SetMotorTorque(float torque);
    float brakeTorque() const { return m_Parameters.brakeTorque; } // N*m
    void SetBrakeTorque(float torque);
    // Sub-steps per physics step for the whole car: `stepsBelow` under `speedThreshold` m/s of forward speed,
    // else `stepsAbove`. The car uses the largest counts any of its wheels asks for.
    void SetVehicleSubSteps(float speedThreshold, int stepsBelow, int stepsAbove);
    const WheelSubSteps& vehicleSubSteps() const { return m_Parameters.subSteps; }

    // Read-back, as of the last physics step.
    float rpm() const;
    bool isGrounded() const { return m_State.grounded; }
    // The ground contact; false (and `hit` untouched) while the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // World pose of the wheel: suspension travel, steer and spin included.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // Weight this wheel carries at rest, kg (the share of the body's mass at the last step).
    float sprungMass() const { return m_SprungMass; }
    // The body above this wheel; found by looking up the hierarchy until the world has placed the wheel.
    RigidBody* attachedRigidBody() const;

    const WheelParameters& parameters() const { return m_Parameters; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    WheelParameters m_Parameters;
    WheelState m_State;
    float m_SprungMass = 0;
    PhysicsWorld* m_World = nullptr;
    RigidBody* m_Body = nullptr;
    bool m_WarnedNoBody = false; // the missing body has been reported
};
