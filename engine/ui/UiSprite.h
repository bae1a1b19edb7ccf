#pragma once
// A piece of a texture a widget draws: where it sits in the texture, its size in pixels, and for boxes
// the borders that keep their size when the image is stretched (nine-slice), so rounded corners stay
// round at any size.
#include "engine/ui/Rect.h"

class UiTexture;

struct UiSprite {
    const UiTexture* texture = nullptr;
    Rect uv{0, 0, 1, 1};    // texture coordinates, v up
    Vector2 size{1, 1};     // pixels
    float border[4]{};      // left, bottom, right, top, pixels; all 0: not sliced
    bool roundEnds = false; // borders follow half the drawn height (a pill at any height)
    bool sliced() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};
