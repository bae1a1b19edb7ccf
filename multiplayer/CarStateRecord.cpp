#include "multiplayer/CarStateRecord.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace {
// Far beyond any track, any car's top speed and any spin a car survives; only a broken or hostile
// sender reaches them.
constexpr float MaxCoordinate = 100000.0f; // m
constexpr float MaxSpeed = 1000.0f;        // m/s
constexpr float MaxAngularSpeed = 100.0f;  // rad/s

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Within(const Vector3& v, float limit) {
    return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
}
} // namespace

std::optional<CarStateRecord> CarStateRecord::Checked() const {
    const Quaternion& q = Rotation;
    if (!Finite(Position) || !Finite(Velocity) || !std::isfinite(q.x) || !std::isfinite(q.y) ||
        !std::isfinite(q.z) || !std::isfinite(q.w) || !std::isfinite(AngularSpeedY) ||
        !std::isfinite(Horizontal) || !std::isfinite(Vertical))
        return std::nullopt;
    if (!Within(Position, MaxCoordinate) || Velocity.magnitude() > MaxSpeed ||
        std::fabs(AngularSpeedY) > MaxAngularSpeed)
        return std::nullopt;
    const float norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (norm < 0.5f || norm > 1.5f) return std::nullopt; // not a rotation at all
    CarStateRecord checked = *this;
    checked.Rotation = {q.x / norm, q.y / norm, q.z / norm, q.w / norm};
    checked.Horizontal = Mathf::Clamp(Horizontal, -1.0f, 1.0f);
    checked.Vertical = Mathf::Clamp(Vertical, -1.0f, 1.0f);
    return checked;
}

CarStateRecord CarStateRecord::Extrapolated(float lag) const {
    CarStateRecord ahead = *this;
    ahead.Position = Position + Velocity * lag;
    // The angular speed is in radians per second; the rotation helper takes degrees.
    ahead.Rotation = Rotation * Quaternion::AngleAxis(AngularSpeedY * lag * Mathf::Rad2Deg, Vector3::up());
    return ahead;
}
