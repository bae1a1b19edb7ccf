#pragma once
// Lays speed-limit zones where the computer drivers must slow down for a turn: from where a car must
// start braking to the end of the turn. Each box carries the speed allowed at its far end, so the limits
// step down along a braking run towards the turn's speed and rise again on its exit. The speed a ring
// allows comes from its radius at the layout's cornering grip, lowered so that a car braking at the
// layout's deceleration reaches every tighter ring ahead in time; a braking run starts where that curve
// meets the speed a car reaches accelerating out of the previous turn. Boxes are as long as the limit
// step and the road's bends allow, so a zone needs few of them.
#include "scenery/RoadPath.h"
#include "scenery/TrackGeometry.h"

namespace SpeedZonePlanner {
// `crossWidth` is the width the boxes cover beyond the asphalt on each side, metres.
std::vector<SpeedZoneBox> Plan(const RoadPath& path, const SpeedZoneSettings& settings, float crossWidth);
} // namespace SpeedZonePlanner
