/*
 * Holds vertex and index buffers behind one vertex array and draws them as triangles. Of is the
 * path for scene meshes: it finds or makes the copy stored in the mesh's own slot, interleaves the
 * separate attribute lists and uploads them when the version numbers differ. Upload can also be
 * called directly with ready vertices, as for geometry rebuilt each frame. Construction, upload
 * and drawing all need a current GL context.
 */
#include "engine/render/gl/GlMesh.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstddef>

GlMesh::GlMesh() {
    glGenVertexArrays(1, &m_Vao);
    glGenBuffers(1, &m_Vertices);
    glGenBuffers(1, &m_Indices);
    // The vertex array must be bound first: it records the index buffer binding and, with each
    // attribute pointer, the vertex buffer bound at that moment. Draw therefore only has to bind
    // the vertex array.
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices);
    const auto stride = static_cast<GLsizei>(sizeof(RenderVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, uv)));
    glEnableVertexAttribArray(3);
    // Colour is four bytes, normalised so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(RenderVertex, color)));
    // Unbound so that a later index buffer binding elsewhere cannot alter this vertex array.
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    // A mesh may outlive the window; its buffers went with the context then.
    if (!SDL_GL_GetCurrentContext()) return;
    glDeleteBuffers(1, &m_Indices);
    glDeleteBuffers(1, &m_Vertices);
    glDeleteVertexArrays(1, &m_Vao);
}

void GlMesh::Interleave(const Mesh& mesh, std::vector<RenderVertex>& out) {
    // The positions decide the vertex count; shorter attribute lists are filled up with defaults,
    // and surplus entries are ignored.
    out.clear();
    const auto& p = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& c = mesh.colors();
    for (std::size_t i = 0; i < p.size(); ++i)
        out.push_back(RenderVertex::Make(p[i], i < n.size() ? n[i] : Vector3::up(),
                                         i < uv.size() ? uv[i] : Vector2::zero(),
                                         i < c.size() ? c[i] : Color::white()));
}

GlMesh& GlMesh::Of(const Mesh& mesh) {
    auto& slot = mesh.gpu();
    if (!slot) slot = std::make_shared<GlMesh>();
    // The cast is unchecked, so the slot must never hold anything but a GlMesh. The slot shares
    // ownership, and the returned reference is valid only while that object lives.
    auto& gl = *static_cast<GlMesh*>(slot.get());
    if (mesh.gpuVersion() != mesh.version()) {
        std::vector<RenderVertex> vertices;
        Interleave(mesh, vertices);
        gl.Upload(vertices, mesh.triangles(), false);
        // Recorded after the upload, so an unchanged mesh skips both interleaving and upload next
        // time.
        mesh.gpuVersion() = mesh.version();
    }
    return gl;
}

void GlMesh::Upload(const std::vector<RenderVertex>& vertices, const std::vector<std::uint32_t>& indices,
                    bool dynamic) {
    const GLenum usage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    const std::size_t vertexBytes = vertices.size() * sizeof(RenderVertex);
    const std::size_t indexBytes = indices.size() * sizeof(std::uint32_t);
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    // Dynamic buffers keep room to grow and are orphaned on refill, so the driver never waits on the
    // frame still using the old contents.
    if (vertexBytes > m_VertexCapacity || !dynamic)
        m_VertexCapacity = dynamic ? vertexBytes * 2 : vertexBytes;
    // Allocates the full capacity without data, then fills only the used part. A first dynamic
    // upload of 1000 bytes reserves 2000; a later one of 1800 keeps that size, and one of 2400
    // raises it to 4800. Static uploads get exactly their size.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_VertexCapacity), nullptr, usage);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices.data());
    if (indexBytes > m_IndexCapacity || !dynamic) m_IndexCapacity = dynamic ? indexBytes * 2 : indexBytes;
    // No explicit bind is needed here, since binding the vertex array brought its index buffer
    // along.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_IndexCapacity), nullptr, usage);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices.data());
    glBindVertexArray(0);
    m_IndexCount = static_cast<int>(indices.size());
}

void GlMesh::Draw(int firstIndex, int count) const {
    // Also covers a mesh that was never uploaded, whose index count is still zero.
    if (count <= 0) return;
    glBindVertexArray(m_Vao);
    // GL wants a byte offset into the index buffer: a first index of 6 becomes byte 24.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(firstIndex) * sizeof(std::uint32_t)));
}
