#pragma once
// Plain vertex and index data of one surface, for a renderer to draw. Triangles are wound so that the
// face normal Cross(b - a, c - a) points out of the surface (up for the road).
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

// What a piece of track geometry is, for the renderer's material choice.
enum class SurfaceKind : std::uint8_t { Asphalt, Kerb, Verge, RunOff, Barrier, Ground, Obstacle };

struct MeshData {
    SurfaceKind Surface = SurfaceKind::Asphalt;
    std::vector<Vector3> Positions;     // world space, metres
    std::vector<Vector3> Normals;       // unit, one per position
    std::vector<Vector2> Uvs;           // metres across (u) and along (v) the surface
    std::vector<Color> Colors;          // one per position
    std::vector<std::uint32_t> Indices; // three per triangle

    std::uint32_t AddVertex(const Vector3& position, const Vector2& uv, const Color& color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Area-weighted average of the faces around each vertex.
    void RecalculateNormals();
};

// Which physics layer and behaviour a collision mesh gets in the scene.
enum class ColliderRole : std::uint8_t {
    Road,          // asphalt and kerbs
    BrakingGround, // verges and run-off
    Barrier,       // walls that cars bounce off
};

// Triangle soup for a static triangle-mesh collider; vertices shared between neighbouring triangles.
struct CollisionMesh {
    ColliderRole Role = ColliderRole::Road;
    std::vector<Vector3> Positions;
    std::vector<std::uint32_t> Indices;
};
