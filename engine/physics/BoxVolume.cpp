#include "engine/physics/BoxVolume.h"

#include <cmath>

namespace {
// Added to the absolute axis cosines: with two edges nearly parallel their cross product is nearly zero
// and rounding could otherwise report a separating axis that is not there.
constexpr float ParallelGuard = 1e-6f;

} // namespace

bool BoxVolume::Overlap(const BoxVolume& a, const BoxVolume& b) {
    const float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    const float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    float t[3], r[3][3], ar[3][3];
    Vector3 offset = b.centre - a.centre;
    for (int i = 0; i < 3; ++i)
        t[i] = Vector3::Dot(offset, a.axes[static_cast<size_t>(i)]); // B's centre in A's frame
    // B far off, as far as the ball around it tells, needs no axes.
    const float ballB = b.halfExtents.magnitude();
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) > ea[i] + ballB) return false;
    for (int i = 0; i < 3; ++i) {
        const Vector3& axis = a.axes[static_cast<size_t>(i)];
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(axis, b.axes[static_cast<size_t>(j)]);
            ar[i][j] = std::fabs(r[i][j]) + ParallelGuard;
        }
    }
    // A's faces. B within all three of A's slabs lies inside A (a car inside a long zone): no other axis can
    // separate them.
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float reachB = eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2];
        if (std::fabs(t[i]) > ea[i] + reachB) return false;
        inside = inside && std::fabs(t[i]) + reachB <= ea[i];
    }
    if (inside) return true;
    // B's faces.
    for (int j = 0; j < 3; ++j) {
        float distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(distance) > eb[j] + ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j])
            return false;
    }
    // Edge against edge: A's axis i crossed with B's axis j.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float reachA = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
            float reachB = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > reachA + reachB) return false;
        }
    }
    return true;
}
