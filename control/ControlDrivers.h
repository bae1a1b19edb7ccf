#pragma once
// The race's drivers from this folder: the player's input (UserControl) and the computer driver
// (DriftAIControl). Holds no state, so one instance serves every race scene.
#include "race/CarDrivers.h"

class ControlDrivers final : public CarDrivers {
public:
    static ControlDrivers& Shared();

    bool HasPlayerInput(const CarController& car) const override;
    void AddPlayerInput(CarController& car) override;
    void AddComputerDriver(CarController& car) override;
};
