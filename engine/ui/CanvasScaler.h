#pragma once
// How a canvas maps its units to screen pixels: one unit per pixel times a constant, or a scale that
// makes a reference resolution fill the screen, matching its width, its height or a blend of both
// (blended in log space, so a screen twice as wide and half as tall keeps a scale of 1 at 0.5), or the
// largest scale at which the whole reference still fits (Expand: menus stay whole on every screen shape,
// a wide phone gains room at the sides and a 4:3 tablet above and below).
#include "engine/math/Vector3.h"

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

struct CanvasScaler {
    CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080}; // the size layouts are designed for, units
    float matchWidthOrHeight = 0;            // 0 follows the width, 1 the height, between blends
    float scaleFactor = 1;                   // pixels per unit in ConstantPixelSize

    // Pixels per canvas unit on a screen of `screenSize` pixels.
    float ScaleFor(const Vector2& screenSize) const;
};
