#pragma once
// Finds the ground a car cannot drive back up from: where the nearest road surface stands higher above
// the ground than a car climbs, as on an oval's infield below its straights or under a banked turn.
// Those areas get reset volumes lying on the ground, clear of every surface a car drives on, so a car
// that lands there is put back on the route instead of driving about below the track for good.
#include "scenery/RoadCrossSection.h"
#include "scenery/TrackGeometry.h"

namespace TrapVolumePlanner {
// `ground` is the solid slab whose top face is the ground plane at `groundHeight`.
std::vector<OrientedBox> Plan(const RoadCrossSection& section, const OrientedBox& ground, float groundHeight,
                              const GroundSettings& settings);
} // namespace TrapVolumePlanner
