#pragma once
// The look shared by many renderers: which shader and its base values. Renderers point at a shared
// material and keep their own overrides ("_Color", "_Smoothness") so the shared one is never modified.
#include "engine/math/Color.h"

#include <string>

enum class ShaderKind {
    Lit,   // sun, sky ambient, specular by smoothness, fog, shadows
    Unlit, // flat colour with fog (lamps, markings that glow)
};

struct Material {
    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    Color color = Color::white(); // "_Color": multiplied with the vertex colours
    float smoothness = 0.3f;      // "_Smoothness": 0 matte .. 1 mirror-like highlight
};
