/*
 * Builds a Bullet capsule from a radius, a total height and an axis. Accepted setter values end in
 * ShapeChanged, and CreateShape reads the fields when the shape is next built.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>

void CapsuleCollider::SetRadius(float radius) {
    m_Radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_Height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider direction must be 0, 1 or 2");
        return;
    }
    m_Direction = axis;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    float along = s[m_Direction];
    // A capsule's cross-section stays round, so the larger of the two sideways scales wins. With
    // the default fields and scale (1, 3, 2): radius 0.5 * 2 = 1, straight part 2 * 3 - 2 * 1 = 4.
    float across = std::max(s[(m_Direction + 1) % 3], s[(m_Direction + 2) % 3]);
    float radius = std::max(std::fabs(m_Radius) * across, 1e-3f);
    // The library's height is the straight part between the two half spheres.
    float straight = std::max(std::fabs(m_Height) * along - 2.0f * radius, 0.0f);
    switch (m_Direction) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(radius, straight);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(radius, straight);
    default:
        return std::make_unique<btCapsuleShape>(radius, straight);
    }
}
