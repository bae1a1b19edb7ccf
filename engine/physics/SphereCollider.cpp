/*
 * Builds a Bullet sphere from the radius and the object's scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>

void SphereCollider::SetRadius(float radius) {
    m_Radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; a zero radius or scale still gives 0.001.
    return std::make_unique<btSphereShape>(std::max(std::fabs(m_Radius) * s, 1e-3f));
}
