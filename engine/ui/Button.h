#pragma once
// A selectable that raises onClick when clicked (down and up over it) or submitted while focused,
// as long as it is active and interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

class Button : public Selectable {
public:
    Button() = default;

    Event<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override;

private:
    void Press();
};
