/*
 * Turns wheel speeds and the throttle axis into engine speed, motor torque per wheel and
 * service-brake torque, one physics step at a time. A step runs down the limiter, then either revs
 * freely before the start or follows the driven wheels, chooses torque or brake, and lets the
 * gearbox shift. The stages share the engine speed, so their order matters.
 */
#include "vehicle/CarEngine.h"

#include "balance/CarConfig.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace {
// The engine follows the wheels with a small offset so it never reads exactly zero in gear.
constexpr float WheelRpmOffset = 20.0f;
// Off the throttle before the start the engine falls back to idle at this fraction of its follow rate.
constexpr float IdleReturnRateFactor = 0.2f;
// The torque curve's horizontal axis is in thousands of rpm.
constexpr float CurveRpmUnit = 1000.0f;
} // namespace

// The driven wheels are fixed here; a drive type changed in the config later has no effect on
// them. A maximum of 400 N·m gives 100 per wheel over four, 200 over two.
CarEngine::CarEngine(const CarConfig& config) : m_Gearbox(config) {
    switch (config.DriveType) {
    case DriveType::AWD:
        m_FirstDriveWheel = 0, m_LastDriveWheel = 3;
        break;
    case DriveType::FWD:
        m_FirstDriveWheel = 0, m_LastDriveWheel = 1;
        break;
    case DriveType::RWD:
        m_FirstDriveWheel = 2, m_LastDriveWheel = 3;
        break;
    }
    m_MaxMotorTorque = config.MaxMotorTorque / static_cast<float>(m_LastDriveWheel - m_FirstDriveWheel + 1);
}

void CarEngine::Reset(float minRpm) {
    m_Gearbox.SetNeutral();
    m_EngineRPM = minRpm;
}

bool CarEngine::Step(const CarConfig& config, const StepInput& input) {
    if (m_InCutOff) {
        // With CutOffTime 0.25 s and steps of 0.125 s, two steps run the timer to zero and the
        // third clears the flag, so the engine can follow the wheels again in that step.
        if (m_CutOffTimer > 0.0f) {
            m_CutOffTimer -= input.Step;
            m_EngineRPM = Mathf::Lerp(m_EngineRPM, config.CutOffRPM - config.CutOffOffsetRPM,
                                      config.RpmEngineToRpmWheelsLerpSpeed * input.Step);
        } else {
            m_InCutOff = false;
        }
    }
    if (!input.Racing) return RevBeforeStart(config, input);

    float wheelRpm = 0.0f;
    for (int i = m_FirstDriveWheel; i <= m_LastDriveWheel; ++i)
        wheelRpm += input.WheelRpm[static_cast<std::size_t>(i)];
    wheelRpm /= static_cast<float>(m_LastDriveWheel - m_FirstDriveWheel + 1);

    float ratio = m_Gearbox.Ratio();
    if (!m_InCutOff) {
        // Wheels at 480 rpm with a ratio of 3 aim at (480 + 20) * 3 = 1500 rpm, before the clamp
        // between idle and maximum.
        float target =
            Mathf::Clamp(std::fabs((wheelRpm + WheelRpmOffset) * ratio), config.MinRPM, config.MaxRPM);
        m_EngineRPM = Mathf::Lerp(m_EngineRPM, target, config.RpmEngineToRpmWheelsLerpSpeed * input.Step);
    }
    if (m_EngineRPM >= config.CutOffRPM) {
        // Torques, brake and gear keep the values of the previous step.
        StartCutOff(config);
        return true;
    }
    ChooseDriveAndBrake(config, input, wheelRpm, ratio);
    if (!config.AutomaticGearBox) return false;
    // The torque above used the old ratio, so a shift made here reaches the wheels one step later.
    m_EngineRPM =
        m_Gearbox.ShiftForEngineSpeed(m_EngineRPM, UpShiftBlocked(config, input), config, input.Step);
    m_Gearbox.ChooseDriveDirection(input.CarDirection, input.Acceleration, input.Speed);
    return false;
}

bool CarEngine::RevBeforeStart(const CarConfig& config, const StepInput& input) {
    // Step has already pulled the speed down in this case; revving up here would work against the
    // limiter.
    if (m_InCutOff) return false;
    bool throttle = input.Acceleration > 0.0f;
    float target = throttle ? config.MaxRPM : config.MinRPM;
    float rate = config.RpmEngineToRpmWheelsLerpSpeed * (throttle ? 1.0f : IdleReturnRateFactor);
    m_EngineRPM = Mathf::Lerp(m_EngineRPM, target, rate * input.Step);
    if (m_EngineRPM < config.CutOffRPM) return false;
    StartCutOff(config);
    return true;
}

void CarEngine::StartCutOff(const CarConfig& config) {
    m_InCutOff = true;
    m_CutOffTimer = config.CutOffTime;
}

void CarEngine::ChooseDriveAndBrake(const CarConfig& config, const StepInput& input, float wheelRpm,
                                    float ratio) {
    float torque = 0.0f;
    // A standing car has direction 0, so the product below is 0 and either throttle sign asks for
    // drive; moving forwards, an axis of -0.5 brakes with the full torque.
    if (Mathf::Approximately(input.Acceleration, 0.0f)) {
        // Coasting: the service brake keeps whatever it had.
    } else if (input.Acceleration * static_cast<float>(input.CarDirection) < 0.0f) {
        m_CurrentBrake = config.MaxBrakeTorque;
    } else {
        m_CurrentBrake = 0.0f;
        float curve = config.MotorTorqueFromRpmCurve.Evaluate(m_EngineRPM / CurveRpmUnit);
        // No drive when the wheels would over-rev the engine in this gear.
        if (std::fabs(wheelRpm) * ratio <= config.MaxRPM)
            torque = input.Acceleration * curve * m_MaxMotorTorque * ratio;
    }
    for (int i = m_FirstDriveWheel; i <= m_LastDriveWheel; ++i) {
        auto w = static_cast<std::size_t>(i);
        m_MotorTorques[w] = input.WheelRpm[w] <= ratio * m_EngineRPM ? torque : 0.0f;
    }
}

// One driven wheel over the limit is enough: its spin raises engine speed without matching road
// speed.
bool CarEngine::UpShiftBlocked(const CarConfig& config, const StepInput& input) const {
    for (int i = m_FirstDriveWheel; i <= m_LastDriveWheel; ++i)
        if (input.ForwardSlip[static_cast<std::size_t>(i)] > config.MaxForwardSlipToBlockChangeGear)
            return true;
    return false;
}
