#pragma once
// Axis-aligned box in world or local space, used for culling and shadow fitting.
#include "engine/math/Matrix4x4.h"

#include <algorithm>

struct Bounds {
    Vector3 min{0, 0, 0}; // lowest corner, m
    Vector3 max{0, 0, 0}; // highest corner, m

    static Bounds FromCenterSize(const Vector3& center, const Vector3& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }

    void Encapsulate(const Vector3& p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    void Expand(float amount) {
        min -= Vector3::one() * amount;
        max += Vector3::one() * amount;
    }
    // The box around this box after `matrix` (the eight corners transformed).
    Bounds Transformed(const Matrix4x4& matrix) const {
        Vector3 c = matrix.MultiplyPoint(center());
        Vector3 e = size() * 0.5f;
        // Extent of a transformed box: |M| times the half size, per axis.
        Vector3 half{std::fabs(matrix.m[0][0]) * e.x + std::fabs(matrix.m[1][0]) * e.y +
                         std::fabs(matrix.m[2][0]) * e.z,
                     std::fabs(matrix.m[0][1]) * e.x + std::fabs(matrix.m[1][1]) * e.y +
                         std::fabs(matrix.m[2][1]) * e.z,
                     std::fabs(matrix.m[0][2]) * e.x + std::fabs(matrix.m[1][2]) * e.y +
                         std::fabs(matrix.m[2][2]) * e.z};
        return {c - half, c + half};
    }
};
