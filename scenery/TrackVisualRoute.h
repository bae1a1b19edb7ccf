#pragma once
// The visual route of a track, the one its selection-screen outline is drawn from: waypoints on the
// centre line at the layout's visual spacing. Worked out from the layout alone, without building the
// road, so the menus can show any track's outline without loading it.
#include "engine/math/Vector3.h"
#include "scenery/RoadPath.h"
#include "scenery/TrackLayout.h"

#include <string>
#include <vector>

namespace TrackVisualRoute {
std::vector<Vector3> Waypoints(const RoadPath& path, const RouteSettings& route);
// Of the shipped layout named after a track's scene; empty (logged) when there is none.
std::vector<Vector3> OfScene(const std::string& sceneName);
} // namespace TrackVisualRoute
