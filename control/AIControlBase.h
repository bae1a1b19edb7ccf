#pragma once
// Base of the computer drivers: the three commands they produce and the speed-limit zone the car is in.
#include "control/ICarControl.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class LimitSpeedTriggerZone;

class AIControlBase : public Behaviour, public ICarControl {
public:
    float Horizontal() const override { return m_Horizontal; }
    float Vertical() const override { return m_Vertical; }
    bool Brake() const override { return m_Brake; }
    float SpeedLimit() const { return m_SpeedLimit; }
    bool NeedBrake() const { return m_NeedBrake; }
    bool HasLimit() const { return static_cast<bool>(m_CurrentLimitZone); }
    LimitSpeedTriggerZone* CurrentLimitZone() const { return m_CurrentLimitZone.Get(); }

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    float m_Vertical = 0;   // throttle, -1 .. 1
    float m_Horizontal = 0; // steering, -1 .. 1
    bool m_Brake = false;   // hand brake; computer drivers never use it

private:
    float m_SpeedLimit = 0;                        // limit of the current zone, km/h; 0 outside zones
    bool m_NeedBrake = false;                      // the current zone allows braking
    Ref<LimitSpeedTriggerZone> m_CurrentLimitZone; // the zone the car is in
};
