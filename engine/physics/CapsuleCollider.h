#pragma once
// A capsule collider: a cylinder with hemispherical ends along one local axis.
#include "engine/physics/Collider.h"

class CapsuleCollider final : public Collider {
public:
    float radius() const { return m_Radius; } // m
    void SetRadius(float radius);
    float height() const { return m_Height; } // total length, ends included, m
    void SetHeight(float height);
    int direction() const { return m_Direction; } // axis: 0 X, 1 Y, 2 Z
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
};
