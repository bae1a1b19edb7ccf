#pragma once
// The look of a shop window's select button in one state: its caption and its colour set.
#include "engine/ui/ColorBlock.h"

#include <string>

struct ButtonState {
    std::string ButtonStr;   // the caption
    ::ColorBlock ColorBlock; // normal, highlighted, pressed, selected and disabled colours, multiplier, fade
};
