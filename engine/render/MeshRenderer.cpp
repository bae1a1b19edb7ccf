/*
 * Ties a shared mesh and material to an object's Transform, and tells the render world when static
 * geometry changes so that its batches can follow.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderWorld.h"

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : m_Mesh(std::move(mesh)) {
    SetSharedMaterial(std::move(material));
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    m_Mesh = std::move(mesh);
    // Only static renderers are merged into batches, so swapping a moving one's mesh needs no
    // notice.
    if (m_Static)
        if (RenderWorld* world = RenderWorld::Current()) world->StaticGeometryChanged();
}

void MeshRenderer::SetStatic(bool isStatic) {
    m_Static = isStatic;
    // Sent for both on and off, since the renderer either joins or leaves the batches.
    if (RenderWorld* world = RenderWorld::Current()) world->StaticGeometryChanged();
}

Bounds MeshRenderer::bounds() const {
    // Without a mesh, the box is a zero-size point at the object's position.
    if (!m_Mesh) return Bounds::FromCenterSize(transform()->position(), Vector3::zero());
    return m_Mesh->bounds().Transformed(transform()->localToWorldMatrix());
}
