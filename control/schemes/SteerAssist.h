#pragma once
// The touch schemes' drift assist: while the car runs forwards faster than a walking pace, the steering
// they give is offset by the car's slide angle, so a released control counter-steers into the slide.
class CarController;

namespace SteerAssist {

inline constexpr float MinSpeedInHour = 20; // km/h; the assist needs strictly more than this

// The slide angle to add, degrees (positive: the car moves right of its nose); 0 when the car goes
// backwards or at MinSpeedInHour or slower.
float Angle(float velocityAngle, int carDirection, float speedInHour);
// The same for a car; 0 without one.
float Angle(const CarController* car);

} // namespace SteerAssist
