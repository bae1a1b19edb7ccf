#pragma once
// A sphere collider.
#include "engine/physics/Collider.h"

class SphereCollider final : public Collider {
public:
    float radius() const { return m_Radius; } // m, scaled by the largest axis of the object's scale
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    float m_Radius = 0.5f;
};
