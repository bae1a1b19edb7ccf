/*
 * Builds, combines and blends rotations stored as the axis times sin(half angle), with cos(half
 * angle) in w. Rotating a vector and Inverse assume unit length, so values filled in by hand must
 * be normalised first. q and -q are the same rotation, which is why the blends flip one input when
 * the dot product is negative and Angle takes its absolute value. LookRotation finds three axes
 * and leaves the conversion to FromBasis; the blends share NlerpRaw.
 */
#pragma once
// Unit quaternion rotations. Angles in degrees; positive yaw about Y turns +Z towards +X (nose right).
// Euler angles apply Z, then X, then Y (roll, pitch, yaw), the usual order for vehicles.
#include "engine/math/Vector3.h"

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // a * b applies b first and then a, so swapping the factors generally gives another rotation.
    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(const Vector3& v) const {
        // v' = v + 2w(u x v) + 2u x (u x v)
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Compares components exactly, so q and -q count as different here; Angle gives 0 for them.
    constexpr bool operator==(const Quaternion& o) const = default;

    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    Quaternion normalized() const {
        float m = std::sqrt(Dot(*this, *this));
        return m < 1e-9f ? identity() : Quaternion{x / m, y / m, z / m, w / m};
    }
    // Negating the vector part undoes the rotation only when q has unit length.
    static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }

    static Quaternion AngleAxis(float degrees, const Vector3& axis) {
        Vector3 n = axis.normalized();
        // The stored angle is half the turn: 90 degrees about Y gives about (0, 0.707, 0, 0.707),
        // which takes +Z to +X. The axis may have any length but must not be zero, or the result
        // loses its unit length.
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
               AngleAxis(zDeg, Vector3::forward());
    }
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }

    // Euler angles in degrees, each in [0, 360), inverse of Euler().
    Vector3 eulerAngles() const {
        // Rows of the rotation matrix that the Y*X*Z order exposes.
        float sinX = 2.0f * (w * x - y * z);
        // Rounding can push the value just past 1, where asin returns NaN.
        sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
        float ex, ey, ez;
        ex = std::asin(sinX);
        if (std::fabs(sinX) < 0.9999f) {
            ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
            ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
        } else {
            // Within about 0.8 degrees of straight up or down, yaw and roll turn about the same
            // line and cannot be told apart. Roll is set to 0 and yaw takes the whole turn:
            // Euler(90, 30, 10) reads back as about (90, 20, 0).
            ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
            ez = 0.0f;
        }
        auto wrap = [](float rad) {
            float d = rad * Mathf::Rad2Deg;
            d = std::fmod(d, 360.0f);
            return d < 0 ? d + 360.0f : d;
        };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }

    // Rotation whose +Z looks along `forward` with +Y as close to `up` as possible.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up()) {
        Vector3 f = forward.normalized();
        // normalized() returns zero for a tiny vector, so a forward without a direction ends here.
        if (f.sqrMagnitude() < 1e-12f) return identity();
        // up need not be unit length or perpendicular to forward. The product vanishes when the
        // two are parallel or up is zero, which the next test catches.
        Vector3 r = Vector3::Cross(up, f).normalized();
        if (r.sqrMagnitude() < 1e-12f) {
            // Looking straight along up: pick any right axis.
            r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f).normalized();
            r = Vector3::Cross(Vector3::Cross(f, r), f).normalized();
        }
        Vector3 u = Vector3::Cross(f, r);
        return FromBasis(r, u, f);
    }
    // Rotation with the given orthonormal columns (right, up, forward).
    static Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
        // The trace equals 4w² - 1, so a positive trace means |w| > 0.5 and dividing by s = 4|w|
        // is accurate. Otherwise the largest diagonal entry picks x, y or z as the divisor, which
        // keeps s away from zero. A half turn about Y has diagonal (-1, 1, -1): the third branch
        // gets s = 4 and q = (0, 1, 0, 0). The columns must be right cross up = forward; a
        // mirrored set is not a rotation.
        float trace = r.x + u.y + f.z;
        Quaternion q;
        if (trace > 0.0f) {
            float s = std::sqrt(trace + 1.0f) * 2.0f;
            q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
        } else if (r.x > u.y && r.x > f.z) {
            float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
            q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
        } else if (u.y > f.z) {
            float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
            q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
        } else {
            float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
            q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
        }
        return q.normalized();
    }
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
        Vector3 a = from.normalized(), b = to.normalized();
        float d = Vector3::Dot(a, b);
        // For opposite directions the cross product vanishes and gives no axis, so any axis
        // perpendicular to a serves for the half turn. The second try covers a lying along X.
        if (d < -0.999999f) {
            Vector3 axis = Vector3::Cross(Vector3::right(), a);
            if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
            return AngleAxis(180.0f, axis);
        }
        Vector3 c = Vector3::Cross(a, b);
        // Adding 1 to the cosine halves the angle once normalised: +X to +Y gives (0, 0, 1, 1),
        // which becomes 90 degrees about Z. If either input is zero the result is the identity.
        return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
    }

    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, Quaternion b, float t) {
        float d = Dot(a, b);
        if (d < 0.0f) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // Close to equal, sin(theta) nears zero and would make the weights below unstable; over so
        // small an arc a straight blend is nearly the same.
        if (d > 0.9995f) return NlerpRaw(a, b, t);
        float theta = std::acos(d);
        float s = std::sin(theta);
        float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
        return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
            .normalized();
    }
    // Normalised linear interpolation along the shorter arc.
    static Quaternion Lerp(const Quaternion& a, Quaternion b, float t) {
        if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
        return NlerpRaw(a, b, Mathf::Clamp01(t));
    }
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
        float angle = Angle(from, to);
        // Returns the target itself, so repeated steps arrive exactly. With 90 degrees left and a
        // limit of 30, the blend below runs with t = 1/3.
        if (angle <= maxDegrees || angle == 0.0f) return to;
        return SlerpUnclamped(from, to, maxDegrees / angle);
    }
    // Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b) {
        float d = std::fabs(Dot(a, b));
        // Differences under about 0.16 degrees read as 0, so RotateTowards snaps to its target
        // from there. The result lies in 0 to 180.
        return d > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
    }

private:
    // Neither flips signs nor clamps t; callers do that first where they need it.
    static Quaternion NlerpRaw(const Quaternion& a, const Quaternion& b, float t) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .normalized();
    }
};
