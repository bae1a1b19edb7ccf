#pragma once
// A driver that holds fixed control values and hands them to its car every physics step, as a computer
// driver does. Tests and the car report set the values between steps.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CarController;

class ScriptedDriver final : public Behaviour {
public:
    Ref<CarController> Car;
    float Horizontal = 0; // steer, -1..1
    float Vertical = 0;   // throttle, -1..1
    bool HandBrake = false;

protected:
    void FixedUpdate() override;
};
