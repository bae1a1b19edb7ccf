#pragma once
// Whatever takes a car's paint: a car in a race, the car on show in the selection menu.
#include "balance/CarColorPreset.h"

class ISetColor {
public:
    virtual ~ISetColor() = default;
    virtual void SetColor(const CarColorPreset& color) = 0;
};
