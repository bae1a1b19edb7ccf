#pragma once
// The car window's three gauges (power, control, mass) and the car's description: each gauge reads the
// car over the largest of the mode's cars, and moves there at ChangeParamsSpeed while the panel is shown.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/CarParamsRange.h"

class Slider;
class Text;

class CarParamsUI final : public Behaviour {
public:
    Ref<Slider> PowerSlider;
    Ref<Slider> ControlSlider;
    Ref<Slider> MassSlider;
    float ChangeParamsSpeed = 1.5f; // gauge units per second
    Ref<Text> DescriptionText;

    void SelectCar(const GameBalance::CarPreset& newCar);
    bool IsMoving() const { return m_Moving; }
    const CarParamsRange& Range() const { return m_Range; }

protected:
    void Update() override;

private:
    void UpdateMaxValues();

    CarParamsRange m_Range; // worked out the first time a car is shown
    CarStats m_Target;      // where the gauges are going
    bool m_Moving = false;  // the gauge sequence runs
};
