#pragma once
// Dresses a car built by CarBuilder: its own body (painted panels, then glass and trim) under the car's
// "Body" object, a tyre with a rim on each wheel view, and a soft shadow that stays level under the car and
// shows only while the quality level draws no shadow maps.
#include <string>

class CarController;

namespace CarLooks {

// Names of the parts added to a car.
inline constexpr const char* PaintName = "Paint";     // the paintable part (SetColorForMaskMaterial)
inline constexpr const char* DetailsName = "Details"; // glass and trim, unpainted
inline constexpr const char* TyreName = "Tyre";       // one under each wheel view
inline constexpr const char* ShadowName = "Shadow";   // the projector object

// Adds the looks of the car named `carName` (its shape file assets/looks/cars/<carName>.json); the body
// takes the car's paint (CarController::SetColor), now or when it is given. False, with the error logged
// and nothing added, when the shape or the shared looks file cannot be read.
bool Attach(CarController& car, const std::string& carName);

} // namespace CarLooks
