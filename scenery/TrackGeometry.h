#pragma once
// Everything RoadBuilder makes from a layout: meshes to draw, collision meshes, the route waypoints,
// the start grid, the speed-limit zones, obstacles, the ground and the reset volume. Plain data; the
// track scene turns it into game objects.
#include "engine/math/Quaternion.h"
#include "scenery/MeshData.h"

#include <cmath>
#include <string>
#include <vector>

// An oriented box: centre, rotation and full size (x across, y up, z along).
struct OrientedBox {
    Vector3 Centre;
    Quaternion Rotation;
    Vector3 Size;

    bool Contains(const Vector3& point) const { // on or inside the faces
        Vector3 local = Quaternion::Inverse(Rotation) * (point - Centre);
        return std::fabs(local.x) <= Size.x * 0.5f && std::fabs(local.y) <= Size.y * 0.5f &&
               std::fabs(local.z) <= Size.z * 0.5f;
    }
};

struct GridSlot {
    Vector3 Position;    // where a car's origin goes, metres
    Quaternion Rotation; // facing along the route
};

// One trigger box of a speed-limit zone; a zone is a chain of overlapping boxes, each with its own limit.
struct SpeedZoneBox {
    OrientedBox Box;
    float LimitSpeed = 0; // km/h
    bool NeedBrake = false;
    int Zone = 0; // which zone the box belongs to, in order along the centre line
};

struct ObstacleBox {
    OrientedBox Box;
    std::string Tag;
};

struct TrackGeometry {
    float CentreLineLength = 0;           // metres
    std::vector<MeshData> Meshes;         // one per surface kind that the track has
    std::vector<CollisionMesh> Colliders; // one per collider role
    std::vector<Vector3> RouteWaypoints; // on the centre line from the start line; the last repeats the first
    std::vector<Vector3> VisualWaypoints; // coarser copy for the selection screen's outline
    bool SmoothRoute = true;
    std::vector<GridSlot> Grid; // pole first
    std::vector<SpeedZoneBox> SpeedZones;
    std::vector<ObstacleBox> Obstacles;
    float GroundHeight = 0;               // world height of the ground plane, metres
    OrientedBox Ground;                   // solid slab whose top face is the ground plane
    OrientedBox ResetVolume;              // trigger under the whole map
    std::vector<OrientedBox> TrapVolumes; // reset triggers on ground a car cannot drive back from
    Vector3 BoundsMin, BoundsMax;         // extent of the track's surfaces and barriers

    const MeshData* Mesh(SurfaceKind kind) const;
    const CollisionMesh* Collider(ColliderRole role) const;
};
