#pragma once
// Triangle mesh data: positions, normals, uvs, vertex colours and indices, with its local bounds. Meshes are
// shared between renderers through std::shared_ptr; the GPU copy is made once, on first draw (or when
// the data changed through a setter), by the GL layer.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : m_Name(std::move(name)) {}
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return m_Name; }

    // Each setter marks the GPU copy stale. Normals, uvs and colours may be left empty (up, zero, white).
    void SetVertices(std::vector<Vector3> positions);
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uvs);
    void SetColors(std::vector<Color> colors);
    // Triangle list, three indices per triangle.
    void SetTriangles(std::vector<std::uint32_t> indices);
    // Appends another mesh moved by `matrix` (normals rotated), its colours multiplied by `tint`.
    void Append(const Mesh& other, const Matrix4x4& matrix, const Color& tint = Color::white());
    // Flat normals per face when the source gives none: each triangle's face normal on its corners.
    void RecalculateNormals();

    const std::vector<Vector3>& vertices() const { return m_Positions; }
    const std::vector<Vector3>& normals() const { return m_Normals; }
    const std::vector<Vector2>& uv() const { return m_UVs; }
    const std::vector<Color>& colors() const { return m_Colors; }
    const std::vector<std::uint32_t>& triangles() const { return m_Indices; }
    int vertexCount() const { return static_cast<int>(m_Positions.size()); }
    const Bounds& bounds() const { return m_Bounds; }

    // Increases on every change; the GL layer re-uploads when its copy is older.
    std::uint64_t version() const { return m_Version; }
    // Slot for the GL layer's buffers (type-erased so this header needs no GL).
    std::shared_ptr<void>& gpu() const { return m_Gpu; }
    std::uint64_t& gpuVersion() const { return m_GpuVersion; }

private:
    void Changed();

    std::string m_Name;
    std::vector<Vector3> m_Positions; // m, object space
    std::vector<Vector3> m_Normals;   // unit, object space
    std::vector<Vector2> m_UVs;
    std::vector<Color> m_Colors; // multiplied with the material colour
    std::vector<std::uint32_t> m_Indices;
    Bounds m_Bounds;
    std::uint64_t m_Version = 1;
    mutable std::shared_ptr<void> m_Gpu;
    mutable std::uint64_t m_GpuVersion = 0;
};
