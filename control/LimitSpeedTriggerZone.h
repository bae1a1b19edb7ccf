#pragma once
// A speed-limit zone of a track (on a trigger volume before a sharp turn): computer drivers inside it
// aim for its speed instead of the turn rule, and brake if it allows.
#include "engine/core/Behaviour.h"

class LimitSpeedTriggerZone : public Behaviour {
public:
    float LimitSpeed() const { return m_LimitSpeed; }
    bool NeedBrake() const { return m_NeedBrake; }
    // Scene builders.
    void Set(float limitSpeed, bool needBrake) {
        m_LimitSpeed = limitSpeed;
        m_NeedBrake = needBrake;
    }

private:
    float m_LimitSpeed = 50;  // target speed inside the zone, km/h
    bool m_NeedBrake = false; // drivers may brake (not only lift off) to reach it
};
