/*
 * Updates every wheel once per LateUpdate, or none if a reference is unset.
 */
#include "vehicle/looks/WheelViewFollower.h"

#include "engine/render/Renderer.h"
#include "vehicle/CarController.h"

void WheelViewFollower::LateUpdate() {
    if (!Car || !Body || !Body->isVisible()) return;
    for (Wheel& wheel : Car->Wheels())
        wheel.UpdateTransform();
}
