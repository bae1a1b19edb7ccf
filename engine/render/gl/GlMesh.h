#pragma once
// A mesh's copy on the GPU: one vertex array with an interleaved buffer of RenderVertex and an index
// buffer. Made once per mesh (and again only when the mesh changed); freed with the mesh.
#include "engine/render/Mesh.h"
#include "engine/render/RenderVertex.h"

#include <vector>

class GlMesh {
public:
    GlMesh();
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // The mesh's GPU copy, uploading it first if it is missing or older than the mesh.
    static GlMesh& Of(const Mesh& mesh);
    // Interleaves a mesh into the GPU layout (missing normals up, uvs zero, colours white).
    static void Interleave(const Mesh& mesh, std::vector<RenderVertex>& out);

    // Replaces the contents; `dynamic` buffers are refilled often.
    void Upload(const std::vector<RenderVertex>& vertices, const std::vector<std::uint32_t>& indices,
                bool dynamic);
    void Draw() const { Draw(0, m_IndexCount); }
    void Draw(int firstIndex, int count) const;
    int indexCount() const { return m_IndexCount; }

private:
    unsigned m_Vao = 0, m_Vertices = 0, m_Indices = 0;
    int m_IndexCount = 0;
    std::size_t m_VertexCapacity = 0, m_IndexCapacity = 0; // bytes allocated on the GPU
};
