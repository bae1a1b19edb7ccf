#pragma once
// Turns the laid-out cross-section into the meshes the renderer draws (asphalt, striped kerbs, verges,
// run-off, barriers) and the collision meshes of the road, the braking ground and the barriers.
// Colliders share every vertex with their neighbours around the whole loop, so a wheel or a body
// sliding along them meets no seam.
#include "scenery/RoadCrossSection.h"
#include "scenery/TrackGeometry.h"

namespace RoadMeshBuilder {
void Build(const RoadPath& path, const RoadCrossSection& section, const TrackLayout& layout,
           TrackGeometry& out);
}
