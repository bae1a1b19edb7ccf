#pragma once
// Something that takes a paint colour: a car, or the car standing in the showroom.
class CarColorPreset;

class ISetColor {
public:
    virtual ~ISetColor() = default;
    virtual void SetColor(const CarColorPreset& color) = 0;
};
