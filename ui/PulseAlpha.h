#pragma once
// Breathes a graphic's alpha between two values in real time: a prompt that asks to be pressed.
#include "engine/core/Behaviour.h"

class PulseAlpha final : public Behaviour {
public:
    float MinAlpha = 0.35f, MaxAlpha = 1;
    float Period = 1.6f; // s of real time for one breath

protected:
    void Update() override;
};
