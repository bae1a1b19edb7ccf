/*
 * Click and submit both flip the value through SetIsOn, which updates the mark before raising
 * onValueChanged, so handlers see the control in its new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

void Toggle::SetIsOn(bool on) {
    if (m_IsOn == on) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(m_IsOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_IsOn = on;
    ShowGraphic();
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_Graphic = graphic;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!m_IsOn);
}

void Toggle::OnSubmit() {
    if (IsInteractable()) SetIsOn(!m_IsOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Brings the mark in line with the value on each enable.
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* mark = m_Graphic.Get()) mark->SetEnabled(m_IsOn);
}
