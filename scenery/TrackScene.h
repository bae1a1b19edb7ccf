#pragma once
// Fills a track scene from a layout: the road, braking ground, barriers and ground with their colliders
// and meshes, obstacles, the reset volumes tagged "ResetCarTrigger" (under the map and on ground that
// traps a car), the speed-limit zones, both routes, the positioning system, the start grid and the
// race controller (created last, so everything it sets up against is already there when it wakes).
#include "scenery/TrackLayout.h"

class Scene;

namespace TrackScene {
// The tag of the volume under the map that puts fallen cars back.
inline constexpr const char* ResetCarTag = "ResetCarTrigger";

void Build(Scene& scene, const TrackLayout& layout);
} // namespace TrackScene
