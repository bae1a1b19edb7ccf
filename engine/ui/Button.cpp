/*
 * Clicks and submits share one path, so both respect the interactable check.
 */
#include "engine/ui/Button.h"

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::OnSubmit() {
    Press();
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}
