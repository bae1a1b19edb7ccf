/*
 * Builds and combines transforms held as columns: m[0] to m[2] are where the X, Y and Z axes land,
 * and m[3] is the translation. A new matrix is the identity, so the factory methods write just the
 * entries they change. In a product the right-hand factor applies first, and TRS relies on that.
 */
#pragma once
// Column-major 4x4 matrix (m[column][row]) as OpenGL expects it.
#include "engine/math/Quaternion.h"

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }

    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k)
                    s += m[k][row] * o.m[c][k];
                r.m[c][row] = s;
            }
        return r;
    }
    Vector3 MultiplyPoint(const Vector3& p) const {
        float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
        float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
        float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
        float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
        // w stays 1 for matrices built by the factories here, so the divide matters for
        // projections. At w = 0 the undivided values come back, which avoids dividing by zero.
        return w != 0.0f && w != 1.0f ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
    }
    // Leaves out m[3], so directions and offsets turn and scale but do not shift.
    Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
                m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
    }

    static Matrix4x4 Translate(const Vector3& t) {
        Matrix4x4 r;
        r.m[3][0] = t.x;
        r.m[3][1] = t.y;
        r.m[3][2] = t.z;
        return r;
    }
    static Matrix4x4 Rotate(const Quaternion& q) {
        Matrix4x4 r;
        // q must have unit length, or these columns are not a pure rotation.
        Vector3 cx = q * Vector3::right(), cy = q * Vector3::up(), cz = q * Vector3::forward();
        r.m[0][0] = cx.x;
        r.m[0][1] = cx.y;
        r.m[0][2] = cx.z;
        r.m[1][0] = cy.x;
        r.m[1][1] = cy.y;
        r.m[1][2] = cy.z;
        r.m[2][0] = cz.x;
        r.m[2][1] = cz.y;
        r.m[2][2] = cz.z;
        return r;
    }
    static Matrix4x4 Scale(const Vector3& s) {
        Matrix4x4 r;
        r.m[0][0] = s.x;
        r.m[1][1] = s.y;
        r.m[2][2] = s.z;
        return r;
    }
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
        // Scales, then rotates, then moves: with scale 2, no rotation and a shift of 1, x = 3
        // becomes 3 * 2 + 1 = 7.
        return Translate(t) * Rotate(q) * Scale(s);
    }
    // General inverse (cofactors); returns identity for a singular matrix.
    Matrix4x4 inverse() const;
    // For a pure rotation this is also the inverse.
    Matrix4x4 transpose() const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row)
                r.m[c][row] = m[row][c];
        return r;
    }
};
