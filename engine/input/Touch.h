#pragma once
// One finger on the screen as the game reads it for one frame.
#include "engine/math/Vector3.h"

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;      // stable while the finger stays down
    Vector2 position;      // pixels, origin bottom-left, +y up
    Vector2 deltaPosition; // moved since the previous frame, pixels
    TouchPhase phase = TouchPhase::Began;
};
