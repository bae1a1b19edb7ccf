#pragma once
// Visual roll of the car body: the body leans against the slide, by a share of the slide angle that is
// larger when travelling backwards, growing with speed up to MaxTiltOnSpeed and never beyond MaxAngle.
// Only the visible body turns; the physics body does not.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CarController;

class BodyTilt final : public Behaviour {
public:
    Ref<Transform> Body; // set on the car template: the visible body, rolled about its local z
    float MaxAngle = 10; // largest roll, degrees
    float AngleVelocityMultiplier = 0.2f;     // roll per degree of slide angle when travelling forwards
    float RearAngleVelocityMultiplier = 0.4f; // roll per degree when travelling backwards
    float MaxTiltOnSpeed = 60;                // speed at which the roll reaches its full size, km/h
    Ref<CarController> Car;                   // the car on the same object, found at creation

    // Current roll about the body's forward axis, degrees.
    float Angle() const { return m_Angle; }
    // The roll for a car moving at `currentSpeed` m/s (`speedInHour` km/h) with its velocity
    // `velocityAngle` degrees right of its nose, degrees.
    float RollFor(float currentSpeed, float velocityAngle, float speedInHour) const;

protected:
    void Awake() override;
    void Update() override;

private:
    float m_Angle = 0; // degrees
};
