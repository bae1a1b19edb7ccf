#include "vehicle/AirResistance.h"

#include "engine/physics/RigidBody.h"

namespace {
// Below this speed, m/s, the air does nothing worth waking a resting body for.
constexpr float StillAir = 0.05f;
} // namespace

void AirResistance::FixedUpdate() {
    if (!m_RB) m_RB = GetComponent<RigidBody>();
    RigidBody* body = m_RB.Get();
    if (!body) return;
    Vector3 velocity = body->velocity();
    float speed = velocity.magnitude();
    if (speed < StillAir) return;
    float pressure = 0.5f * AirDensity * speed * speed; // dynamic pressure, N/m²
    Vector3 drag = velocity * (-pressure * DragArea / speed);
    Vector3 downforce = body->rotation() * Vector3::down() * (pressure * DownforceArea);
    body->AddForce(drag + downforce);
}
