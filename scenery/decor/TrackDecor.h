#pragma once
// The drawable dressing of a track beside its surfaces: road marks, water and the decoration rows of its
// looks data, as meshes grouped by finish and by 64 m ground cell (so far cells are culled and each
// cell batches into few draw calls). Built deterministically from the layout, its path and its looks.
#include "engine/render/Mesh.h"
#include "scenery/RoadPath.h"
#include "scenery/decor/TrackLooksSettings.h"

#include <memory>
#include <vector>

enum class DecorFinish {
    Marks, // painted on the road (the only pieces allowed over the asphalt)
    Matte, // buildings, trees, stands, containers, cranes, cones
    Glass, // windows
    Water, // glossy water planes, casting no shadows
};

struct DecorPiece {
    DecorFinish Finish = DecorFinish::Matte;
    std::shared_ptr<::Mesh> Geometry; // world space
};

namespace TrackDecor {
// Gap kept between decoration and the barrier's outer face, m.
inline constexpr float Clearance = 1.0f;
// Lateral distance from the centre line to the barrier's outer face where the road has `width`.
float OuterEdge(const RoadSettings& road, float width);

std::vector<DecorPiece> Build(const TrackLayout& layout, const RoadPath& path, float groundHeight,
                              const TrackLooksSettings& looks);
} // namespace TrackDecor
