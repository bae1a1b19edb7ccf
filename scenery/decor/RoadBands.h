#pragma once
// The drawn copy of a road surface with fewer triangles: the road builder lays its surfaces as closed
// bands of cross-sections every few metres, which the physics needs but a straight, flat stretch does
// not show. Cross-sections that lie on the straight line between their neighbours (every point within
// a tolerance, the same normals and colours) are left out, over stretches of at most a given length so
// the renderer can still cull the road piece by piece; so are columns across a band that lie on the line
// between their neighbours in every remaining cross-section. Fog and shadows stay exact on the bigger
// triangles (both are linear across them); per-vertex lighting differs only in where a broad highlight
// is sampled.
#include "scenery/MeshData.h"

namespace RoadBands {

struct Limits {
    float Tolerance = 0.0005f; // farthest a left-out point may lie from the straight line, m
    float Span = 32;           // longest stretch one remaining quad may cover along the road, m
};

// The simplified copy; the mesh itself when it is not made of closed bands as the road builder lays
// them (kerb stripes, the ground), so nothing is ever lost.
MeshData Simplify(const MeshData& mesh, const Limits& limits);

} // namespace RoadBands
