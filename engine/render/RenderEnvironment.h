#pragma once
// The scene's sky, ambient light and fog, read by every lit shader. A track sets its own from its data.
#include "engine/math/Color.h"

struct RenderEnvironment {
    Color skyTop{0.30f, 0.55f, 0.92f, 1};        // sky colour straight up
    Color skyHorizon{0.78f, 0.88f, 0.98f, 1};    // sky colour at the horizon, also the fog colour
    Color groundAmbient{0.42f, 0.38f, 0.33f, 1}; // ambient light from below
    float ambientIntensity = 0.45f;              // scale of the hemispheric ambient
    float fogStart = 80;                         // distance where fog begins, m
    float fogEnd = 600;                          // distance where only fog is seen, m
};
