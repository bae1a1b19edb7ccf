#pragma once
// The six planes of a view volume, taken from a view-projection matrix, for CPU culling.
#include "engine/render/Bounds.h"

#include <array>

class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Matrix4x4& viewProjection);

    // False only when the box lies wholly outside one plane (conservative: corners may pass).
    bool Intersects(const Bounds& bounds) const;

private:
    struct Plane {
        Vector3 normal; // points inside
        float distance = 0;
    };
    std::array<Plane, 6> m_Planes{};
};
