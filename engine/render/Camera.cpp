/*
 * Registers cameras with the render world while they are enabled and derives their view and
 * projection from the Transform and lens settings. Enabling looks up the current world, while
 * disabling and destruction go through the stored m_World. The matrices are rebuilt on each call,
 * so they follow Transform and viewport changes.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderWorld.h"

Camera::~Camera() {
    if (m_World) m_World->Remove(*this);
}

void Camera::OnEnable() {
    if (RenderWorld* world = RenderWorld::Current()) world->Add(*this);
}

void Camera::OnDisable() {
    if (m_World) m_World->Remove(*this);
}

Camera* Camera::main() {
    RenderWorld* world = RenderWorld::Current();
    if (!world || world->cameras().empty()) return nullptr;
    for (Camera* camera : world->cameras())
        if (camera->CompareTag("MainCamera")) return camera;
    return world->cameras().front();
}

float Camera::aspect() const {
    const RenderWorld* world = m_World ? m_World : RenderWorld::Current();
    const float width = world ? static_cast<float>(world->screenWidth()) : 16.0f;
    const float height = world ? static_cast<float>(world->screenHeight()) : 9.0f;
    const float h = height * m_Rect.height;
    // A full rect without a world gives 16 / 9 = 1.78; a rect of width 0.5 halves that to 0.89. A
    // zero-height viewport, as with a minimised window, yields 1 instead of dividing by zero.
    return h > 0 ? width * m_Rect.width / h : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Translation applies first, then the inverse rotation. The object's scale is left out, so
    // view depth stays in metres.
    return Matrix4x4::Rotate(Quaternion::Inverse(t->rotation())) * Matrix4x4::Translate(-t->position());
}

Matrix4x4 Camera::projectionMatrix() const {
    // View space is left-handed with +Z ahead, like the GPU's clip space: no axis flips, depth -1 at the
    // near plane and +1 at the far plane.
    const float f = 1.0f / std::tan(m_FieldOfView * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 p;
    p.m[0][0] = f / aspect();
    p.m[1][1] = f;
    p.m[2][2] = (m_Far + m_Near) / (m_Far - m_Near);
    // Copies view z into clip w for the perspective divide. At z = near, clip z comes to -near,
    // giving depth -1.
    p.m[2][3] = 1;
    p.m[3][2] = -2.0f * m_Far * m_Near / (m_Far - m_Near);
    p.m[3][3] = 0;
    return p;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint(world);
    const Matrix4x4 p = projectionMatrix();
    // A point level with the camera would divide by zero. Points behind it have negative z and
    // mirrored x and y, so callers must check z.
    const float w = view.z != 0 ? view.z : 1e-6f;
    return {(p.m[0][0] * view.x / w) * 0.5f + 0.5f, (p.m[1][1] * view.y / w) * 0.5f + 0.5f, view.z};
}
