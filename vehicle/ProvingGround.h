#pragma once
// A headless engine with physics and the test ground loaded and the car templates registered: where the
// driving tests, the car report and the car benchmark run their cars.
#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"

#include <string>

class CarController;
class ScriptedDriver;

namespace GameBalance {
class RegimeSettings;
}

class ProvingGround {
public:
    // A car in the ground with its driver.
    struct Car {
        CarController* Controller = nullptr;
        ScriptedDriver* Driver = nullptr;
        explicit operator bool() const { return Controller != nullptr; }
    };

    ProvingGround();
    ~ProvingGround();
    ProvingGround(const ProvingGround&) = delete;
    ProvingGround& operator=(const ProvingGround&) = delete;

    // The car preset's car at `position` facing `headingDegrees` (0 is +z), with the mode's handling as a
    // race setup gives it. The car has settled on its wheels for `settleSeconds`. Empty when the template
    // does not exist or refused to drive.
    Car Spawn(const std::string& carName, const Vector3& position, float headingDegrees,
              const GameBalance::RegimeSettings& handling, float settleSeconds = 1.0f);
    void Remove(Car& car);

    void Step(int steps = 1);
    // Physics steps in `seconds`.
    static int StepsIn(float seconds);
    ::Engine& Engine() { return m_Engine; }

private:
    ::Engine m_Engine;
};

// What a race setup does to every car: the mode's steering tuning and the wheels' friction.
void ApplyHandling(CarController& car, const GameBalance::RegimeSettings& mode);
