#pragma once
// Fills a track scene from a layout: the road, braking ground, barriers and ground with their colliders
// and meshes, obstacles, the reset volumes tagged "ResetCarTrigger" (under the map and on ground that
// traps a car), the speed-limit zones, both routes, the positioning system, the start grid and the
// race controller (created last, so everything it sets up against is already there when it wakes).
#include "scenery/TrackGeometry.h"
#include "scenery/TrackLayout.h"

class PositioningSystem;
class Scene;

namespace TrackScene {
// The tag of the volume under the map that puts fallen cars back.
inline constexpr const char* ResetCarTag = "ResetCarTrigger";

void Build(Scene& scene, const TrackLayout& layout);
// The two halves of Build. The scenery (surfaces, colliders, volumes, zones, routes and the positioning
// system, which it returns) alone makes a backdrop; the race adds the start grid and the controller.
// The meshes of `geometry` move into the scene.
PositioningSystem* BuildScenery(Scene& scene, const TrackLayout& layout, TrackGeometry& geometry);
void BuildRace(Scene& scene, const TrackGeometry& geometry, PositioningSystem& system);
} // namespace TrackScene
