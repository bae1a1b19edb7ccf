#pragma once
// Draws a shared mesh with a shared material at its object's Transform. The mesh can be replaced at any
// time (paint presets that swap the body); static renderers are merged into batches by the GL layer.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

    const std::shared_ptr<const Mesh>& mesh() const { return m_Mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh);

    // A simpler stand-in drawn into the shadow map instead of the mesh (none: the mesh itself). It must
    // lie within the mesh's bounds.
    const std::shared_ptr<const Mesh>& shadowMesh() const { return m_ShadowMesh ? m_ShadowMesh : m_Mesh; }
    void SetShadowMesh(std::shared_ptr<const Mesh> mesh) { m_ShadowMesh = std::move(mesh); }

    // A static renderer promises not to move, change mesh or colour: it is drawn from a merged batch.
    // Changing one anyway rebuilds the batches (slow, never mid-race).
    bool isStatic() const { return m_Static; }
    void SetStatic(bool isStatic);

    Bounds bounds() const override;

private:
    std::shared_ptr<const Mesh> m_Mesh;
    std::shared_ptr<const Mesh> m_ShadowMesh;
    bool m_Static = false;
};
