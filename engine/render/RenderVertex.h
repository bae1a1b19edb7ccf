#pragma once
// The one vertex layout the GPU sees: position, normal, uv and an 8-bit colour (36 bytes).
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <cstdint>

struct RenderVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];

    static RenderVertex Make(const Vector3& p, const Vector3& n, const Vector2& uv, const Color& c) {
        auto byte = [](float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
        return {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}};
    }
};
