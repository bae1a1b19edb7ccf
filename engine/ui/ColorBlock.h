#pragma once
// The colours a selectable tints its graphic with in each state, and how fast it fades between them.
#include "engine/math/Color.h"

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1}; // a mouse over it
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};     // a pointer held down on it
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};    // keyboard or gamepad focus
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f}; // not interactable
    float colorMultiplier = 1;                      // scales every colour above
    float fadeDuration = 0.1f;                      // fade between states, s of real time

    bool operator==(const ColorBlock&) const = default;
};
