#pragma once
// The car's gear ratio table and the automatic gearbox: shifts by engine speed and picks reverse,
// neutral or first gear from the throttle and the direction of travel.
#include <vector>

struct CarConfig;

class AutomaticGearbox {
public:
    AutomaticGearbox() = default;
    // Builds the ratio table: [0] reverse, [1] neutral (0), [k + 2] forward gear k + 1; final drive included.
    explicit AutomaticGearbox(const CarConfig& config);

    int CurrentGear() const { return m_CurrentGear; }
    // Index of the current gear in AllGearsRatio().
    int CurrentGearIndex() const { return m_CurrentGear + 1; }
    int TopGear() const { return static_cast<int>(m_AllGearsRatio.size()) - 2; }
    float Ratio() const { return m_AllGearsRatio[static_cast<std::size_t>(m_CurrentGear + 1)]; }
    const std::vector<float>& AllGearsRatio() const { return m_AllGearsRatio; }

    // At most one shift by engine speed; an up-shift needs !upShiftBlocked. Returns the engine speed after
    // the shift, eased toward the speed the new ratio implies.
    float ShiftForEngineSpeed(float engineRpm, bool upShiftBlocked, const CarConfig& config, float step);
    // Reverse while pushing back when not going forwards, first gear when pushing forward from reverse or
    // neutral, neutral when stopped with no throttle at all.
    void ChooseDriveDirection(int carDirection, float acceleration, float speed);
    void SetNeutral() { m_CurrentGear = 0; }
    // Only for tests and tools that start a car in a given gear.
    void SetGear(int gear) { m_CurrentGear = gear; }

private:
    std::vector<float> m_AllGearsRatio{0.0f, 0.0f}; // combined ratio per gear index (reverse, neutral, 1..N)
    int m_CurrentGear = 0;                          // -1 reverse, 0 neutral, 1..N forward
};
