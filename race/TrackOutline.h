#pragma once
// The outline the track window draws: the track's visual route sampled every `pathStep` metres, laid
// flat (world x and z become the line's x and y, the height its z), moved so its lowest x and y sit at
// 0 and scaled so the largest |x| or |y| of the flat points is `maxRadius`. Built once per track.
#include "engine/math/Vector3.h"

#include <vector>

class CircuitPath;

namespace TrackOutline {
// floor(length / pathStep) points; none for an empty route or a step that is not positive.
std::vector<Vector3> Build(const CircuitPath& route, float pathStep, float maxRadius);
// The same along the smoothed route through `waypoints` (a track's visual route); none without any.
std::vector<Vector3> FromWaypoints(const std::vector<Vector3>& waypoints, float pathStep, float maxRadius);
} // namespace TrackOutline
