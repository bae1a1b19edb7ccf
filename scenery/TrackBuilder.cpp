/*
 * Turns a track layout into one finished TrackGeometry, filled in step by step. The centre line
 * becomes a RoadPath, the path a RoadCrossSection, and these feed the road meshes, ground, route,
 * grid, zones and obstacles. The ground has to come after the cross-section, because its height
 * and extent are read from it. The two lookups at the end search the finished geometry by surface
 * kind or collider role.
 */
#include "scenery/TrackBuilder.h"

#include "engine/core/Log.h"
#include "scenery/RoadCrossSection.h"
#include "scenery/RoadMeshBuilder.h"
#include "scenery/RouteMarkers.h"
#include "scenery/SpeedZonePlanner.h"
#include "scenery/TrackVisualRoute.h"
#include "scenery/TrapVolumePlanner.h"

namespace {
// Thickness of the solid slab under the ground plane, metres.
constexpr float GroundSlabThickness = 2.0f;

// Gives each face four vertices of its own, 24 per box, so no vertex is shared across an edge and
// each face can have its own normal and texture square. Normals are left to the caller, which
// recalculates them once after the last box.
void AppendBox(MeshData& mesh, const OrientedBox& box, Color color) {
    Vector3 h = box.Size * 0.5f;
    // Each face: its outward axis and two in-plane axes with Cross(a, b) = outward, so it winds outwards.
    const Vector3 faces[6][3] = {{Vector3::right(), Vector3::up(), Vector3::forward()},
                                 {Vector3::left(), Vector3::forward(), Vector3::up()},
                                 {Vector3::up(), Vector3::forward(), Vector3::right()},
                                 {Vector3::down(), Vector3::right(), Vector3::forward()},
                                 {Vector3::forward(), Vector3::right(), Vector3::up()},
                                 {Vector3::back(), Vector3::up(), Vector3::right()}};
    for (const auto& face : faces) {
        // Scales a corner of the cube from -1 to 1 by the half size before rotating it; the other
        // order would skew a turned box. For size (2, 1, 4) the corner (1, 1, 1) becomes (1, 0.5,
        // 2) in box space.
        auto corner = [&](float a, float b) {
            return box.Centre + box.Rotation * Vector3::Scale(face[0] + face[1] * a + face[2] * b, h);
        };
        std::uint32_t v0 = mesh.AddVertex(corner(-1, -1), {0, 0}, color);
        std::uint32_t v1 = mesh.AddVertex(corner(1, -1), {1, 0}, color);
        std::uint32_t v2 = mesh.AddVertex(corner(-1, 1), {0, 1}, color);
        std::uint32_t v3 = mesh.AddVertex(corner(1, 1), {1, 1}, color);
        mesh.AddTriangle(v0, v1, v2);
        mesh.AddTriangle(v2, v1, v3);
    }
}

void AddGround(const RoadCrossSection& section, const TrackLayout& layout, TrackGeometry& out) {
    const GroundSettings& g = layout.m_Ground;
    Vector3 lo = section.BoundsMin(), hi = section.BoundsMax();
    out.GroundHeight = section.GroundHeight();
    Vector3 centre{(lo.x + hi.x) * 0.5f, out.GroundHeight - GroundSlabThickness * 0.5f, (lo.z + hi.z) * 0.5f};
    Vector3 size{hi.x - lo.x + 2 * g.m_Margin, GroundSlabThickness, hi.z - lo.z + 2 * g.m_Margin};
    out.Ground = {centre, Quaternion::identity(), size};
    // The top lies m_ResetDepth below the ground and the centre half a thickness further down.
    // With the defaults 5 and 40 the volume spans 5 to 45 m below the ground.
    out.ResetVolume = {{centre.x, out.GroundHeight - g.m_ResetDepth - g.m_ResetThickness * 0.5f, centre.z},
                       Quaternion::identity(),
                       {size.x + 2 * g.m_ResetMargin, g.m_ResetThickness, size.z + 2 * g.m_ResetMargin}};
    // Reads out.Ground and out.GroundHeight, so both must be set by now.
    out.TrapVolumes = TrapVolumePlanner::Plan(section, out.Ground, out.GroundHeight, g);

    MeshData ground;
    ground.Surface = SurfaceKind::Ground;
    float y = out.GroundHeight, x0 = centre.x - size.x * 0.5f, x1 = centre.x + size.x * 0.5f;
    float z0 = centre.z - size.z * 0.5f, z1 = centre.z + size.z * 0.5f;
    // World x and z serve as texture coordinates, so the texture's scale does not change with the
    // size of the ground.
    std::uint32_t a = ground.AddVertex({x0, y, z0}, {x0, z0}, layout.m_Palette.m_Ground);
    std::uint32_t b = ground.AddVertex({x0, y, z1}, {x0, z1}, layout.m_Palette.m_Ground);
    std::uint32_t c = ground.AddVertex({x1, y, z0}, {x1, z0}, layout.m_Palette.m_Ground);
    std::uint32_t d = ground.AddVertex({x1, y, z1}, {x1, z1}, layout.m_Palette.m_Ground);
    ground.AddTriangle(a, b, c);
    ground.AddTriangle(c, b, d);
    ground.RecalculateNormals();
    out.Meshes.push_back(std::move(ground));
}
} // namespace

TrackGeometry TrackBuilder::Build(const TrackLayout& layout) {
    TrackGeometry out;
    RoadPath path(layout);
    RoadCrossSection section(path, layout.m_Road, layout.m_Ground.m_Clearance);
    if (section.Folds())
        Log::Warning("Track layout '" + layout.m_Name +
                     "': a turn is tighter than its road and kerbs can follow");
    out.CentreLineLength = path.Length();
    out.BoundsMin = section.BoundsMin();
    out.BoundsMax = section.BoundsMax();
    RoadMeshBuilder::Build(path, section, layout, out);
    AddGround(section, layout, out);

    const RouteSettings& route = layout.m_Route;
    out.SmoothRoute = route.m_SmoothRoute;
    out.RouteWaypoints = RouteMarkers::Waypoints(path, route.m_StartDistance, route.m_WaypointSpacing,
                                                 route.m_MaxWaypointAngle);
    out.VisualWaypoints = TrackVisualRoute::Waypoints(path, route);
    out.Grid = RouteMarkers::StartGrid(path, route.m_StartDistance, layout.m_StartGrid);
    const RoadSettings& road = layout.m_Road;
    // The width per side is kerb, verge and run-off without the barrier: 1 + 3 + 0 = 4 m with the
    // defaults.
    out.SpeedZones = SpeedZonePlanner::Plan(path, layout.m_SpeedZones,
                                            road.m_KerbWidth + road.m_VergeWidth + road.m_RunOffWidth);
    out.Obstacles = RouteMarkers::Obstacles(path, layout.m_Obstacles);
    // Without obstacles no mesh is added, so a lookup for that surface gives null.
    if (!out.Obstacles.empty()) {
        MeshData blocks;
        blocks.Surface = SurfaceKind::Obstacle;
        for (const ObstacleBox& o : out.Obstacles)
            AppendBox(blocks, o.Box, layout.m_Palette.m_Obstacle);
        blocks.RecalculateNormals();
        out.Meshes.push_back(std::move(blocks));
    }
    return out;
}

// The pointer refers into Meshes, so it lasts only until that vector changes or the geometry is
// destroyed.
const MeshData* TrackGeometry::Mesh(SurfaceKind kind) const {
    for (const MeshData& m : Meshes)
        if (m.Surface == kind) return &m;
    return nullptr;
}

const CollisionMesh* TrackGeometry::Collider(ColliderRole role) const {
    for (const CollisionMesh& c : Colliders)
        if (c.Role == role) return &c;
    return nullptr;
}
