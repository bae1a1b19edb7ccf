#pragma once
// The standard manoeuvres a car is measured by on the test ground: launch to top speed, braking from
// 100 km/h, the 60 km/h skidpad and the 80 km/h handbrake slide. The car report prints them; the driving
// tests check them. Each manoeuvre drives a fresh car on the flat plane and removes it afterwards.
#include "vehicle/ProvingGround.h"

#include <string>
#include <vector>

namespace CarManoeuvres {

struct LaunchResult {
    float ZeroTo100 = -1;       // s from rest to 100 km/h; -1 when never reached
    float TopSpeed = 0;         // km/h after the full run
    int GearAtTop = 0;          // gear at the end of the run
    std::vector<int> GearOrder; // every gear the car was in, in order of change
    float LateralDrift = 0;     // largest sideways distance from the start line, m
    bool StayedUpright = true;  // the car never rolled past 60° nor left the ground for good
    bool AllFinite = true;      // no NaN or infinity in the car's state at any step
};

struct SlideResult {
    float MaxSlideAngle = -1; // largest |VelocityAngle| reached, degrees; -1 when 80 km/h was never reached
    bool Recovered = false;   // drove straight again (slide under 5°, yaw under 0.2 rad/s for 1 s)
};

// Full throttle from rest for `seconds`.
LaunchResult Launch(ProvingGround& ground, const std::string& car, const GameBalance::RegimeSettings& mode,
                    float seconds = 60.0f);
// Distance (m) from 100 km/h to rest under full service braking; -1 when 100 km/h was never reached.
float BrakingDistance(ProvingGround& ground, const std::string& car, const GameBalance::RegimeSettings& mode);
// Steady lateral acceleration (g) at full lock holding 60 km/h; -1 when 60 km/h was never reached.
float Skidpad(ProvingGround& ground, const std::string& car, const GameBalance::RegimeSettings& mode);
// At 80 km/h: handbrake with full steer for a second, then release and counter-steer into the slide.
SlideResult HandbrakeSlide(ProvingGround& ground, const std::string& car,
                           const GameBalance::RegimeSettings& mode);

// Throttle toward a speed, km/h; returns false when it is not reached within `maxSeconds`.
bool DriveUpTo(ProvingGround& ground, ProvingGround::Car& car, float kmh, float maxSeconds);
// How long a manoeuvre may take to reach its entry speed, s.
inline constexpr float EntrySpeedSeconds = 60;
// The start of every manoeuvre on the flat plane.
inline constexpr float StartX = 0, StartZ = 0;

} // namespace CarManoeuvres
