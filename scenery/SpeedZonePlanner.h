#pragma once
// Lays speed-limit zones on the approach to every sharp turn: from where a car must start braking to
// the end of the turn, as a chain of overlapping trigger boxes. The limit is the speed the turn's
// tightest radius allows at the layout's cornering grip; the braking run starts from the speed a car
// reaches accelerating out of the previous turn (at most the approach speed).
#include "scenery/RoadPath.h"
#include "scenery/TrackGeometry.h"

namespace SpeedZonePlanner {
// `crossWidth` is the width the boxes cover beyond the asphalt on each side, metres.
std::vector<SpeedZoneBox> Plan(const RoadPath& path, const SpeedZoneSettings& settings, float crossWidth);
} // namespace SpeedZonePlanner
