/*
 * Passes the held control values to the car on every physics step and does nothing while no car is
 * set.
 */
#include "vehicle/ScriptedDriver.h"

#include "vehicle/CarController.h"

void ScriptedDriver::FixedUpdate() {
    if (Car) Car->UpdateControls(Horizontal, Vertical, HandBrake);
}
