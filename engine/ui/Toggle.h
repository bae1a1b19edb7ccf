#pragma once
// An on/off control: a click or submit flips it and raises onValueChanged with the new value; its
// graphic (the check mark) shows only while it is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

class Toggle : public Selectable {
public:
    Toggle() = default;

    bool isOn() const { return m_IsOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    // For code that mirrors a stored option into the control.
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return m_Graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    Event<bool> onValueChanged;

    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override;

protected:
    void OnEnable() override;

private:
    void ShowGraphic();

    bool m_IsOn = false;
    Ref<Graphic> m_Graphic; // shown while on
};
