#pragma once
// The markers a race needs along the road: route waypoints on the centre line from the start line, the
// start grid behind it, and the obstacles placed beside it.
#include "scenery/RoadPath.h"
#include "scenery/TrackGeometry.h"

namespace RouteMarkers {
// Waypoints on the centre line from the start line round the loop, `spacing` apart on straights and
// closer in turns so the heading changes at most `maxAngle` degrees from one to the next (the route's
// curve between them then stays near the centre line). The last one repeats the first, so the route's
// length is the whole lap and it runs on smoothly across the line.
std::vector<Vector3> Waypoints(const RoadPath& path, float startDistance, float spacing, float maxAngle);
std::vector<GridSlot> StartGrid(const RoadPath& path, float startDistance, const StartGridSettings& grid);
std::vector<ObstacleBox> Obstacles(const RoadPath& path, const std::vector<TrackObstacle>& obstacles);
} // namespace RouteMarkers
