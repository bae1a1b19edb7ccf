/*
 * Passes the slide angle through unscaled or not at all: at direction 0 or above, 20 km/h gives 0
 * and 21 gives the full angle.
 */
#include "control/schemes/SteerAssist.h"

#include "vehicle/CarController.h"

float SteerAssist::Angle(float velocityAngle, int carDirection, float speedInHour) {
    return carDirection >= 0 && speedInHour > MinSpeedInHour ? velocityAngle : 0.0f;
}

float SteerAssist::Angle(const CarController* car) {
    return car ? Angle(car->VelocityAngle(), car->CarDirection(), car->SpeedInHour()) : 0.0f;
}
