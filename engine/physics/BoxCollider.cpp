/*
 * Builds a Bullet box from the edge lengths and the object's scale; a new size only marks the
 * shape for rebuilding.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>
#include <cmath>

namespace {
constexpr float MinExtent = 1e-3f; // m; a flat box still needs some thickness
} // namespace

void BoxCollider::SetSize(const Vector3& size) {
    m_Size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    // Bullet takes half extents: size 2 at scale -3 gives -3, which fabs turns into 3.
    Vector3 half = Vector3::Scale(m_Size, scale) * 0.5f;
    return std::make_unique<btBoxShape>(btVector3(std::max(std::fabs(half.x), MinExtent),
                                                  std::max(std::fabs(half.y), MinExtent),
                                                  std::max(std::fabs(half.z), MinExtent)));
}
