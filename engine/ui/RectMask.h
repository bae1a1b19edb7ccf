#pragma once
// Clips the widgets below it (and its own graphic) to its rect on screen, for drawing and for pointers:
// scrolling lists, gauges that reveal a picture.
#include "engine/core/Behaviour.h"

class RectMask final : public Behaviour {
public:
    RectMask() = default;
};
