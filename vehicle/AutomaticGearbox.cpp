/*
 * Holds the combined ratio table and moves the current gear through it. Both shifting methods
 * change only m_CurrentGear, and Ratio() reads the table one entry higher, so reverse (-1) uses
 * entry 0.
 */
#include "vehicle/AutomaticGearbox.h"

#include "balance/CarConfig.h"
#include "engine/math/Mathf.h"

AutomaticGearbox::AutomaticGearbox(const CarConfig& config) {
    m_AllGearsRatio.clear();
    m_AllGearsRatio.reserve(config.GearsRatio.size() + 2);
    m_AllGearsRatio.push_back(config.ReversGearRatio * config.MainRatio);
    m_AllGearsRatio.push_back(0.0f);
    for (float gear : config.GearsRatio)
        m_AllGearsRatio.push_back(gear * config.MainRatio);
}

float AutomaticGearbox::ShiftForEngineSpeed(float engineRpm, bool upShiftBlocked, const CarConfig& config,
                                            float step) {
    float oldRatio = Ratio();
    bool changed = false;
    if (!upShiftBlocked && engineRpm > config.RpmToNextGear && m_CurrentGear >= 0 &&
        m_CurrentGear < TopGear()) {
        ++m_CurrentGear;
        changed = true;
    } else if (engineRpm < config.RpmToPrevGear && m_CurrentGear >= 1 &&
               (m_CurrentGear > 1 || engineRpm <= config.MinRPM)) {
        // Leaving first for neutral also needs the engine at or below MinRPM; higher gears drop as
        // soon as RpmToPrevGear is undershot.
        --m_CurrentGear;
        changed = true;
    }
    // Going from ratio 10 to 7 at 6000 rpm aims for 4200 rpm, approached by the lerp's fraction
    // for this step.
    float newRatio = Ratio();
    // Neutral has no ratio to rescale by.
    if (changed && !Mathf::Approximately(oldRatio, 0.0f) && !Mathf::Approximately(newRatio, 0.0f))
        return Mathf::Lerp(engineRpm, engineRpm * newRatio / oldRatio,
                           config.RpmEngineToRpmWheelsLerpSpeed * step);
    return engineRpm;
}

void AutomaticGearbox::ChooseDriveDirection(int carDirection, float acceleration, float speed) {
    // The first matching rule wins, so negative throttle takes a standing car from any gear
    // straight to reverse.
    if (carDirection != 1 && acceleration < 0.0f)
        m_CurrentGear = -1;
    else if (m_CurrentGear <= 0 && carDirection == -1)
        return; // reverse is kept while rolling backwards
    else if (m_CurrentGear <= 0 && acceleration > 0.0f)
        m_CurrentGear = 1;
    else if (speed < 1.0f && acceleration == 0.0f)
        m_CurrentGear = 0;
}
