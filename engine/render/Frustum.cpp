/*
 * Extracts six inward-facing planes from a view-projection matrix and tests boxes against them.
 */
#include "engine/render/Frustum.h"

Frustum::Frustum(const Matrix4x4& vp) {
    auto row = [&](int r) { return std::array<float, 4>{vp.m[0][r], vp.m[1][r], vp.m[2][r], vp.m[3][r]}; };
    const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const std::array<float, 4>* rows[3] = {&r0, &r1, &r2};
    int i = 0;
    for (const auto* r : rows)
        for (float sign : {1.0f, -1.0f}) {
            // Clip space keeps -w <= x <= w, so w + x >= 0 and w - x >= 0 each give a plane; y and
            // z work alike.
            Vector3 n{r3[0] + sign * (*r)[0], r3[1] + sign * (*r)[1], r3[2] + sign * (*r)[2]};
            float d = r3[3] + sign * (*r)[3];
            float length = n.magnitude();
            m_Planes[static_cast<std::size_t>(i++)] = {n / length, d / length};
        }
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Plane& p : m_Planes) {
        // The corner furthest along the normal: if even this one is behind the plane, the whole
        // box is.
        Vector3 farthest{p.normal.x >= 0 ? b.max.x : b.min.x, p.normal.y >= 0 ? b.max.y : b.min.y,
                         p.normal.z >= 0 ? b.max.z : b.min.z};
        if (Vector3::Dot(p.normal, farthest) + p.distance < 0) return false;
    }
    return true;
}
