#pragma once
// A part of the screen keyboard and gamepad focus stays inside: moves go only to selectables under the
// same scope, so the arrows never wander from a dialog into the window behind it. Every layout root is
// one. A scope may name the widget that takes the focus when a move or a press arrives with nothing
// focused; the scope enabled last (and still usable) wins.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

class Selectable;
class Transform;

class FocusScope final : public Behaviour {
public:
    FocusScope() = default;

    Selectable* firstFocus() const { return m_FirstFocus.Get(); }
    void SetFirstFocus(Selectable* selectable) { m_FirstFocus = selectable; }

    // The nearest enabled scope on `transform` or above it, or null.
    static const FocusScope* Of(const Transform& transform);
    // The first focus of the scope enabled last whose first focus can take focus now, or null.
    static Selectable* DefaultFocus();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Selectable> m_FirstFocus;
};
