/*
 * Decides who drives a car by adding or removing driver components on the car's own object, so no
 * separate record of the driver is kept.
 */
#include "control/ControlDrivers.h"

#include "control/DriftAIControl.h"
#include "control/UserControl.h"
#include "engine/core/GameObject.h"
#include "vehicle/CarController.h"

ControlDrivers& ControlDrivers::Shared() {
    static ControlDrivers drivers;
    return drivers;
}

bool ControlDrivers::HasPlayerInput(const CarController& car) const {
    return car.GetComponent<UserControl>() != nullptr;
}

void ControlDrivers::AddPlayerInput(CarController& car) {
    if (HasPlayerInput(car)) return;
    UserControl* input = car.gameObject()->AddComponent<UserControl>();
    // With a computer driver already on the car, the input starts disabled.
    if (car.GetComponent<DriftAIControl>()) input->SetEnabled(false);
}

void ControlDrivers::AddComputerDriver(CarController& car) {
    car.gameObject()->AddComponent<DriftAIControl>();
    if (UserControl* input = car.GetComponent<UserControl>()) DestroyImmediate(input);
}
