#pragma once
// Engine, gearbox and brake tuning of one car, part of its drivable template. The car's drive model
// reads these values; the loader rejects a car without gear ratios or a torque curve.
#include "balance/DriveType.h"
#include "engine/math/AnimationCurve.h"

#include <vector>

struct CarConfig {
    float MaxSteerAngle = 25;                 // full steering lock of the front wheels, degrees
    ::DriveType DriveType = ::DriveType::RWD; // which wheels are driven
    bool AutomaticGearBox = true;             // gears change automatically
    float MaxMotorTorque = 150;               // total engine torque shared by the driven wheels, N·m
    AnimationCurve MotorTorqueFromRpmCurve;   // torque factor (0..1) over engine speed in thousands of rpm
    float MaxRPM = 7000;                      // highest engine speed, rpm
    float MinRPM = 700;                       // idle engine speed, rpm
    float CutOffRPM = 6800;                   // engine speed at which the rev limiter cuts in, rpm
    float CutOffOffsetRPM = 500;              // how far below CutOffRPM a cut-off pulls the engine, rpm
    float CutOffTime = 0.1f;                  // duration of a cut-off, s
    float ProbabilityBackfire = 0.2f;         // chance (0..1) of an exhaust backfire per cut-off
    float RpmToNextGear = 6500;               // engine speed above which the gearbox shifts up, rpm
    float RpmToPrevGear = 4500;               // engine speed below which it shifts down, rpm
    float MaxForwardSlipToBlockChangeGear = 0.5f; // smoothed forward slip above which up-shifts wait
    float RpmEngineToRpmWheelsLerpSpeed = 15;     // rate (1/s) at which engine speed follows its target
    std::vector<float> GearsRatio;                // forward gear ratios, first gear first; at least one
    float MainRatio = 0;                          // final drive ratio, multiplies every gear ratio
    float ReversGearRatio = 0;                    // reverse gear ratio, positive
    float MaxBrakeTorque = 1000;           // brake torque per wheel (service brake and handbrake), N·m
    float TargetSpeedIfBrakingGround = 20; // speed down to which braking ground slows the car, km/h
    float BrakingSpeedOneWheelTime = 2;    // deceleration each wheel on braking ground adds, m/s per s
};
