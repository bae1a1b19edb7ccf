#pragma once
// Sits next to a toggle and turns its value changes into two designer events: one for on, one for off.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class Toggle;

class ToggleEvent : public Behaviour {
public:
    ToggleEvent() = default;

    Event<> toggleOn;  // the toggle was switched on
    Event<> toggleOff; // the toggle was switched off

    Toggle* toggle() const { return m_Toggle.Get(); }
    // Raises toggleOn when `value`, else toggleOff.
    void SwapToggle(bool value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<Toggle> m_Toggle; // the toggle on the same object, found at creation
};
