#pragma once
// One pointer as a widget hears about it: which pointer, where it is and where it went down.
#include "engine/math/Vector3.h"

struct PointerEventData {
    static constexpr int MousePointerId = -1; // touches use their finger ids, 0 and up

    int pointerId = MousePointerId;
    Vector2 position;      // screen pixels, origin lower-left
    Vector2 pressPosition; // where it went down, screen pixels
    Vector2 delta;         // moved since the previous event of this pointer, pixels

    bool isTouch() const { return pointerId != MousePointerId; }
};
