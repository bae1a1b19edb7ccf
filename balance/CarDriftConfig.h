#pragma once
// Steering and drift-assist tuning. Each mode gives its own to every car at race start; a car's
// template carries one for the menus. The two divisors must not be zero (the loader checks).
struct CarDriftConfig {
    bool EnableSteerAngleMultiplier = true; // reduce the steering lock with speed
    float MinSteerAngleMultiplier = 0.05f;  // smallest fraction of the lock
    float MaxSteerAngleMultiplier = 1;      // largest fraction of the lock
    float MaxSpeedForMinAngleMultiplier =
        250;                         // speed at which the linear fraction would reach 0, km/h; non-zero
    float SteerAngleChangeSpeed = 1; // rate at which the steer angle follows the driver, degrees/s
    float MinSpeedForSteerHelp = 20; // speed above which the drift assists work, km/h
    float HelpSteerPower = 0.1f;     // automatic counter-steer per degree of slide angle
    float OppositeAngularVelocityHelpPower = 0.1f; // yaw-rate help while the driver counter-steers
    float PositiveAngularVelocityHelpPower = 0.1f; // yaw-rate help while the driver steers into the turn
    float MaxAngularVelocityHelpAngle =
        90; // slide angle at which help and yaw limit reach their end values, degrees; non-zero
    float AngularVelucityInMaxAngle = 0.5f;  // yaw-rate limit at MaxAngularVelocityHelpAngle, rad/s
    float AngularVelucityInMinAngle = 4;     // yaw-rate limit with no slide, rad/s
    float HandBrakeForwardStiffness = 0.5f;  // forward tyre stiffness of the rear wheels under handbrake
    float HandBrakeSidewaysStiffness = 0.5f; // sideways tyre stiffness of the rear wheels under handbrake
};
