#pragma once
// Keeps a projector child of a car (its blob shadow or light) level: the object turns with the car's
// heading but never with its pitch or roll. Only the object's rotation is touched; what it draws is the
// looks' business.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CarController;

class ProjectorStabilizationTransform final : public Behaviour {
public:
    Ref<CarController> Car; // found at start-up on this object or its nearest ancestor with one

protected:
    void Start() override;
    void Update() override;
};
