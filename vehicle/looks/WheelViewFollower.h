#pragma once
// Moves a car's visible wheels to their colliders' poses (suspension travel, steer and spin) after every
// frame's physics, while the car's body can be seen by some camera.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CarController;
class Renderer;

class WheelViewFollower final : public Behaviour {
public:
    Ref<CarController> Car; // the car whose wheels are moved
    Ref<Renderer> Body;     // the body renderer whose visibility gates the work

protected:
    void LateUpdate() override;
};
