#pragma once
// The drawable geometry of one track surface, kept on its scene object for the renderer to pick up.
#include "engine/core/Component.h"
#include "scenery/MeshData.h"

class TrackMesh final : public Component {
public:
    explicit TrackMesh(MeshData mesh) : m_Mesh(std::move(mesh)) {}
    const MeshData& Mesh() const { return m_Mesh; }

private:
    MeshData m_Mesh; // world-space vertices; the object sits at the origin
};
