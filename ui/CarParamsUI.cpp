/*
 * Turns the selected car into three slider positions. SelectCar sets the targets and either lets
 * Update move the sliders there, when the panel is active, or places them at once. The range is
 * kept after the first selection that yields a non-zero largest power, so later cars are measured
 * on the same scale.
 */
#include "ui/CarParamsUI.h"

#include "balance/CarPreset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "race/WorldLoading.h"

void CarParamsUI::UpdateMaxValues() {
    m_Range = CarParamsRange::Over(WorldLoading::AvailableCars());
    const CarStats low = m_Range.SliderMin();
    if (Slider* s = PowerSlider.Get()) s->SetRange(low.power, CarParamsRange::SliderMax);
    if (Slider* s = ControlSlider.Get()) s->SetRange(low.control, CarParamsRange::SliderMax);
    if (Slider* s = MassSlider.Get()) s->SetRange(low.mass, CarParamsRange::SliderMax);
}

void CarParamsUI::SelectCar(const GameBalance::CarPreset& newCar) {
    if (!m_Range.IsComputed()) UpdateMaxValues();
    if (Text* description = DescriptionText.Get()) description->SetText(newCar.Description());
    m_Target = m_Range.Ratios(newCar);
    m_Moving = gameObject()->activeInHierarchy();
    if (m_Moving) return;
    if (Slider* s = PowerSlider.Get()) s->SetValueWithoutNotify(m_Target.power);
    if (Slider* s = ControlSlider.Get()) s->SetValueWithoutNotify(m_Target.control);
    if (Slider* s = MassSlider.Get()) s->SetValueWithoutNotify(m_Target.mass);
}

void CarParamsUI::Update() {
    if (!m_Moving) return;
    // At the default speed a 0.02 s frame moves a gauge by 0.03, so going from 0.5 to 0.8 takes
    // about ten frames.
    const float step = Time::deltaTime() * ChangeParamsSpeed;
    bool arrived = true;
    const auto move = [&](const Ref<Slider>& slider, float target) {
        Slider* s = slider.Get();
        // A missing slider leaves the arrived flag alone, so it cannot keep the sequence running.
        if (!s) return;
        s->SetValueWithoutNotify(Mathf::MoveTowards(s->value(), target, step));
        arrived = arrived && Mathf::Approximately(s->value(), target);
    };
    move(PowerSlider, m_Target.power);
    move(ControlSlider, m_Target.control);
    move(MassSlider, m_Target.mass);
    m_Moving = !arrived;
}
