/*
 * Listens to the Toggle on its own object from Awake to OnDestroy and raises one of two events per
 * change; the state found at Awake raises neither, and without a Toggle nothing is subscribed.
 */
#include "control/schemes/ToggleEvent.h"

#include "common/ActionExtentions.h"
#include "engine/ui/Toggle.h"

void ToggleEvent::Awake() {
    m_Toggle = GetComponent<Toggle>();
    if (Toggle* found = m_Toggle.Get()) found->onValueChanged.Add(this, [this](bool on) { SwapToggle(on); });
}

void ToggleEvent::OnDestroy() {
    if (Toggle* found = m_Toggle.Get()) found->onValueChanged.Remove(this);
}

void ToggleEvent::SwapToggle(bool value) {
    ActionExtentions::SafeInvoke(value ? toggleOn : toggleOff);
}
