#pragma once
// The car's engine model, run once per physics step: engine speed from the driven wheels, drive torque
// or service-brake torque from the throttle, the automatic gearbox and the rev limiter (cut-off).
// It owns the engine state only; the car feeds it wheel readings and applies the torques it chooses.
#include "vehicle/AutomaticGearbox.h"

#include <array>

struct CarConfig;
enum class DriveType;

class CarEngine {
public:
    static constexpr int WheelCount = 4; // front-left, front-right, rear-left, rear-right

    // What the engine reads from the car in one physics step.
    struct StepInput {
        float Step = 0;                              // physics step, s
        bool Racing = true;                          // false while a race controller holds the start
        float Acceleration = 0;                      // throttle axis, -1..1
        int CarDirection = 0;                        // +1 forwards, 0 standing, -1 backwards
        float Speed = 0;                             // m/s
        std::array<float, WheelCount> WheelRpm{};    // each wheel collider's rpm
        std::array<float, WheelCount> ForwardSlip{}; // each wheel's smoothed forward slip
    };

    CarEngine() = default;
    explicit CarEngine(const CarConfig& config);

    // One engine step. Returns true when a cut-off started in it (the car then rolls the backfire chance).
    bool Step(const CarConfig& config, const StepInput& input);
    // A reset puts the engine at idle in neutral; the limiter is left as it is.
    void Reset(float minRpm);

    float EngineRPM() const { return m_EngineRPM; }
    int CurrentGear() const { return m_Gearbox.CurrentGear(); }
    bool InCutOff() const { return m_InCutOff; }
    float CutOffTimer() const { return m_CutOffTimer; }
    float CurrentBrake() const { return m_CurrentBrake; }
    float MaxMotorTorque() const { return m_MaxMotorTorque; }
    int FirstDriveWheel() const { return m_FirstDriveWheel; }
    int LastDriveWheel() const { return m_LastDriveWheel; }
    // Motor torque per wheel, N·m; the wheels not driven always get 0.
    const std::array<float, WheelCount>& MotorTorques() const { return m_MotorTorques; }
    const AutomaticGearbox& Gearbox() const { return m_Gearbox; }
    AutomaticGearbox& Gearbox() { return m_Gearbox; }
    // Only for tests and tools that need a given engine speed.
    void SetEngineRPM(float rpm) { m_EngineRPM = rpm; }

private:
    void StartCutOff(const CarConfig& config);
    bool RevBeforeStart(const CarConfig& config, const StepInput& input);
    void ChooseDriveAndBrake(const CarConfig& config, const StepInput& input, float wheelRpm, float ratio);
    bool UpShiftBlocked(const CarConfig& config, const StepInput& input) const;

    AutomaticGearbox m_Gearbox;
    float m_EngineRPM = 0;   // modelled engine speed, rpm
    float m_CutOffTimer = 0; // seconds left in the current cut-off
    bool m_InCutOff = false;
    float m_CurrentBrake = 0;   // service brake torque for every wheel, N·m
    float m_MaxMotorTorque = 0; // torque per driven wheel, N·m
    int m_FirstDriveWheel = 0;
    int m_LastDriveWheel = 0;
    std::array<float, WheelCount> m_MotorTorques{};
};
