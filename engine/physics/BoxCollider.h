#pragma once
// A box collider.
#include "engine/physics/Collider.h"

class BoxCollider final : public Collider {
public:
    // Edge lengths in the object's local space, m.
    const Vector3& size() const { return m_Size; }
    void SetSize(const Vector3& size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    Vector3 m_Size{1, 1, 1};
};
