#pragma once
// The air around a moving car: drag against its velocity, 0.5·ρ·CdA·v², which is what bounds its top
// speed and slows it when the driver lifts off, and downforce along the body's down axis, 0.5·ρ·ClA·v²,
// which presses winged cars onto their tyres at speed. Applied at the centre of mass every physics step.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class RigidBody;

class AirResistance final : public Behaviour {
public:
    static constexpr float AirDensity = 1.225f; // kg/m³, sea level

    float DragArea = 0;      // drag coefficient times frontal area, Cd·A, m²
    float DownforceArea = 0; // lift coefficient times wing area, Cl·A, m²; pushes down

protected:
    void FixedUpdate() override;

private:
    Ref<RigidBody> m_RB;
};
