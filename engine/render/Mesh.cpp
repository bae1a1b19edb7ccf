/*
 * Holds triangle data on the CPU and keeps bounds and version in step with it. Every mutating
 * method ends in Changed(), which is what lets the GL layer notice stale buffers. Append merges
 * meshes into one, and RecalculateNormals rebuilds the arrays for flat shading.
 */
#include "engine/render/Mesh.h"

// Walks all positions, so each setter call costs a full bounds pass, even one that only replaces
// colours. An empty mesh gets a zero box at the origin.
void Mesh::Changed() {
    ++m_Version;
    if (m_Positions.empty()) {
        m_Bounds = {};
        return;
    }
    m_Bounds = {m_Positions[0], m_Positions[0]};
    for (const Vector3& p : m_Positions)
        m_Bounds.Encapsulate(p);
}

void Mesh::SetVertices(std::vector<Vector3> positions) {
    m_Positions = std::move(positions);
    Changed();
}
void Mesh::SetNormals(std::vector<Vector3> normals) {
    m_Normals = std::move(normals);
    Changed();
}
void Mesh::SetUVs(std::vector<Vector2> uvs) {
    m_UVs = std::move(uvs);
    Changed();
}
void Mesh::SetColors(std::vector<Color> colors) {
    m_Colors = std::move(colors);
    Changed();
}
void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
    m_Indices = std::move(indices);
    Changed();
}

void Mesh::Append(const Mesh& other, const Matrix4x4& matrix, const Color& tint) {
    // Vertex count before the append, which is also the offset for the incoming indices.
    const auto base = static_cast<std::uint32_t>(m_Positions.size());
    const std::size_t n = other.m_Positions.size();
    // Keep the optional arrays aligned with the positions before growing them.
    m_Normals.resize(base, Vector3::up());
    // Without this padding, the first appended uv would land on vertex 0 instead of vertex `base`.
    m_UVs.resize(base, Vector2::zero());
    m_Colors.resize(base, Color::white());
    for (std::size_t i = 0; i < n; ++i) {
        m_Positions.push_back(matrix.MultiplyPoint(other.m_Positions[i]));
        Vector3 normal = i < other.m_Normals.size() ? other.m_Normals[i] : Vector3::up();
        // MultiplyVector carries the matrix's scale into the normal, so its length is restored to
        // 1.
        m_Normals.push_back(matrix.MultiplyVector(normal).normalized());
        m_UVs.push_back(i < other.m_UVs.size() ? other.m_UVs[i] : Vector2::zero());
        m_Colors.push_back((i < other.m_Colors.size() ? other.m_Colors[i] : Color::white()) * tint);
    }
    // Incoming indices count from the other mesh's first vertex: with base 4, index 2 becomes 6.
    for (std::uint32_t index : other.m_Indices)
        m_Indices.push_back(base + index);
    Changed();
}

// Each index becomes its own vertex, so a quad of 4 vertices and 6 indices ends up with 6 of both.
// New arrays are built aside because the loop still reads the old ones.
void Mesh::RecalculateNormals() {
    // Split shared corners so each face keeps its own normal.
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<Vector3> normals;
    std::vector<std::uint32_t> indices;
    positions.reserve(m_Indices.size());
    // Stops before an incomplete triangle, so one or two leftover indices are dropped.
    for (std::size_t t = 0; t + 2 < m_Indices.size(); t += 3) {
        const Vector3& a = m_Positions[m_Indices[t]];
        const Vector3& b = m_Positions[m_Indices[t + 1]];
        const Vector3& c = m_Positions[m_Indices[t + 2]];
        // Clockwise seen from the front in our left-handed axes.
        Vector3 n = Vector3::Cross(b - a, c - a).normalized();
        for (std::size_t k = 0; k < 3; ++k) {
            std::uint32_t i = m_Indices[t + k];
            // Must come before the push below, while the size still equals the new vertex's index.
            indices.push_back(static_cast<std::uint32_t>(positions.size()));
            positions.push_back(m_Positions[i]);
            normals.push_back(n);
            if (i < m_UVs.size()) uvs.push_back(m_UVs[i]);
            if (i < m_Colors.size()) colors.push_back(m_Colors[i]);
        }
    }
    m_Positions = std::move(positions);
    m_Normals = std::move(normals);
    // Uvs, like colours, survive only if every corner had one; a partial array would be misaligned
    // with the vertices.
    m_UVs = uvs.size() == m_Positions.size() ? std::move(uvs) : std::vector<Vector2>{};
    m_Colors = colors.size() == m_Positions.size() ? std::move(colors) : std::vector<Color>{};
    m_Indices = std::move(indices);
    Changed();
}
