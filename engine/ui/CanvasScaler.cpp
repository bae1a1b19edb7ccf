/*
 * Turns a screen size into pixels per canvas unit by the chosen mode; the two scaling modes give 1
 * when a size is zero or negative, which the divisions and logarithms could not take.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

float CanvasScaler::ScaleFor(const Vector2& screenSize) const {
    if (mode == CanvasScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1;
    if (mode == CanvasScaleMode::Expand)
        return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
    // On 3840x1080 with a 1920x1080 reference the logs are 1 and 0; a match of 0.5 gives 2^0.5,
    // about 1.41.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}
