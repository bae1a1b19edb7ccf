/*
 * Small value types for positions, directions and screen points; the operators return new values,
 * and only the compound assignments and the writable index change a vector in place. Methods that
 * need a direction guard against near-zero lengths and return a plain fallback instead of NaN.
 * Mathf supplies the clamping and the angle units, and the quaternion and matrix code builds on
 * Dot, Cross and normalized here.
 */
#pragma once
// Three-component vector. Axes: Y up, Z forward, X right.
#include "engine/math/Mathf.h"

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Exact comparison; use Approximately for tolerant checks.
    constexpr bool operator==(const Vector3& o) const = default;

    // There is no range check: an index other than 0 or 1 means z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        // Vectors of length 1e-5 or less become zero rather than a unit vector, so callers that
        // need a direction must test the result, as LookRotation does.
        return m > 1e-5f ? *this / m : zero();
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The order of the arguments sets the sign: right cross up is forward, and up cross right is
    // back. Parallel inputs give zero.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    // t is held to 0..1, so the result stays between a and b; LerpUnclamped goes beyond them.
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return a + (b - a) * Mathf::Clamp01(t);
    }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float d = Dot(onNormal, onNormal);
        // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto
        // (2, 0, 0) is 6 / 4 times (2, 0, 0), or (3, 0, 0).
        return d < 1e-12f ? zero() : onNormal * (Dot(v, onNormal) / d);
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        // What remains after removing the part along the normal: (3, 4, 0) with normal (2, 0, 0)
        // leaves (0, 4, 0). A zero normal leaves v unchanged.
        return v - Project(v, planeNormal);
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float m = v.magnitude();
        // Shortens without turning: (3, 4, 0) has length 5, so a limit of 2 scales it by 0.4 to
        // (1.2, 1.6, 0).
        return m > maxLength && m > 0 ? v * (maxLength / m) : v;
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Returns the target itself once it is within reach, so a step cannot overshoot and
        // repeated steps end exactly there. The zero test also prevents dividing by m = 0 when
        // maxDelta is negative.
        return m <= maxDelta || m == 0.0f ? target : current + d / m * maxDelta;
    }
    // Unsigned angle in degrees between two directions.
    static float Angle(const Vector3& from, const Vector3& to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can take the cosine of parallel vectors just past 1, where acos would return
        // NaN. The result lies in 0 to 180.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Signed angle in degrees from `from` to `to` about `axis` (positive is clockwise seen from above for Y
    // up).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        float a = Angle(from, to);
        // Only the sign comes from axis, so its length does not matter and the angle is not
        // measured in the plane across it. From forward to right about up is +90, as their cross
        // product points up; opposite directions give +180.
        return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
    }
    static bool Approximately(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
        // The tolerance is an absolute distance, unlike the relative rule in Mathf. Near 1000,
        // neighbouring floats are about 6e-5 apart, so there the default accepts only equal
        // components.
        return (a - b).sqrMagnitude() <= tolerance * tolerance;
    }
};

// Lets the scalar stand on the left as well.
inline constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

// The two-component counterpart, which the touch code uses for pixel positions.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    // Exact, so TouchTracker counts even the smallest change of position as movement.
    constexpr bool operator==(const Vector2& o) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return a + (b - a) * Mathf::Clamp01(t);
    }
};
