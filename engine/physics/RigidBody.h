#pragma once
// A body moved by the physics world: its colliders (on its object and its children) form one compound
// shape, and after every step the world writes its pose into the object's transform. Kinematic bodies are
// moved by game code (MovePosition, MoveRotation) and push dynamic ones without being pushed back.
#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCompoundShape;
class btRigidBody;
class Collider;
class GroundCache;
class PhysicsWorld;
class WheelCollider;

enum class ForceMode {
    Force,          // N, spread over the step
    Acceleration,   // m/s^2, spread over the step, mass ignored
    Impulse,        // N*s, at once
    VelocityChange, // m/s, at once, mass ignored
};

enum class RigidBodyInterpolation {
    None,        // the transform shows the pose of the last physics step
    Interpolate, // between steps the transform blends the last two step poses (smooth at high frame rates)
};

class RigidBody final : public Behaviour {
public:
    RigidBody();
    ~RigidBody() override;

    float mass() const { return m_Mass; } // kg
    void SetMass(float mass);
    // Centre of mass in the object's local space, m. Until set it follows the colliders' volume centre.
    Vector3 centerOfMass() const { return m_CenterOfMass; }
    void SetCenterOfMass(const Vector3& localPoint);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    Vector3 velocity() const; // m/s, world
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const; // rad/s, world
    void SetAngularVelocity(const Vector3& angularVelocity);
    // Velocity of a world point fixed to the body, m/s.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    float drag() const { return m_Drag; } // per second: each step the velocity loses drag*step of itself
    void SetDrag(float drag);
    float angularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);
    RigidBodyInterpolation interpolation() const { return m_Interpolation; }
    void SetInterpolation(RigidBodyInterpolation interpolation) { m_Interpolation = interpolation; }

    // Pose of the body's object as the physics world has it, world.
    Vector3 position() const;
    Quaternion rotation() const;
    // Moves the body to the pose at the next physics step: a kinematic body sweeps there (pushing what is in
    // the way, with the matching velocity); a dynamic one is placed there keeping its velocity.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);

    // The colliders that make up the body, in compound order.
    const std::vector<Collider*>& colliders() const { return m_Colliders; }
    const std::vector<WheelCollider*>& wheels() const { return m_Wheels; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class ContactTracker;
    friend class PhysicsWorld;
    friend class WheelCollider;
    void ApplyMassProperties();
    Vector3 ScaleForMode(const Vector3& v, ForceMode mode, bool linear) const;

    float m_Mass = 1.0f;
    Vector3 m_CenterOfMass;
    bool m_CenterOfMassSet = false;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    RigidBodyInterpolation m_Interpolation = RigidBodyInterpolation::None;

    // Kept by the physics world.
    PhysicsWorld* m_World = nullptr;
    std::unique_ptr<btCompoundShape> m_Shape;
    std::unique_ptr<btRigidBody> m_Body;
    PhysicsHandle m_Handle;
    std::vector<Collider*> m_Colliders;   // children of the compound, same order
    std::vector<WheelCollider*> m_Wheels; // wheels simulated on this body
    std::uint64_t m_SeenVersion = 0;      // transform version the world last wrote or read
    Vector3 m_ComOffset;                  // centre of mass from the object's origin, body axes, m
    bool m_NeedsRebuild = true;           // compound, mass or kind changed
    bool m_InWorld = false;               // added to the library's world
    bool m_HasMoveTarget = false;
    Vector3 m_MovePosition;
    Quaternion m_MoveRotation;
    Vector3 m_PreStepVelocity; // velocities before the step, for impact speeds
    Vector3 m_PreStepAngularVelocity;
    Vector3 m_SpinAfterWheels;  // angular velocity with the wheels' impulses in, for the tilt limit
    Vector3 m_PreviousPosition; // pose of the step before, for interpolation
    Quaternion m_PreviousRotation;
    Vector3 m_CurrentPosition;
    Quaternion m_CurrentRotation;
    std::unique_ptr<GroundCache> m_GroundCache; // what the wheels can meet nearby; made at their first cast
};
