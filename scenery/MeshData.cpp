/*
 * Grows the vertex and index arrays, then derives normals from the finished triangles; geometry
 * added later leaves Normals out of step until RecalculateNormals runs again.
 */
#include "scenery/MeshData.h"

std::uint32_t MeshData::AddVertex(const Vector3& position, const Vector2& uv, const Color& color) {
    Positions.push_back(position);
    Uvs.push_back(uv);
    Colors.push_back(color);
    return static_cast<std::uint32_t>(Positions.size() - 1);
}

void MeshData::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Indices.insert(Indices.end(), {a, b, c});
}

void MeshData::RecalculateNormals() {
    Normals.assign(Positions.size(), Vector3::zero());
    for (size_t t = 0; t + 2 < Indices.size(); t += 3) {
        std::uint32_t a = Indices[t], b = Indices[t + 1], c = Indices[t + 2];
        // Unnormalised cross product: its length is twice the area, which weights the average.
        Vector3 face = Vector3::Cross(Positions[b] - Positions[a], Positions[c] - Positions[a]);
        Normals[a] += face;
        Normals[b] += face;
        Normals[c] += face;
    }
    // A vertex that no triangle uses, or whose faces cancel out, has a zero sum and no direction
    // to normalise, so it points up.
    for (Vector3& n : Normals)
        n = n.sqrMagnitude() > 0 ? n.normalized() : Vector3::up();
}
