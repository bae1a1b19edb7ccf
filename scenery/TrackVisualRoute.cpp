/*
 * Works out a track's visual waypoints: OfScene loads the layout by scene name, builds the road
 * path from it and leaves the spacing to Waypoints.
 */
#include "scenery/TrackVisualRoute.h"

#include "scenery/RouteMarkers.h"
#include "scenery/SceneryScenes.h"
#include "scenery/TrackLayoutFile.h"

std::vector<Vector3> TrackVisualRoute::Waypoints(const RoadPath& path, const RouteSettings& route) {
    return RouteMarkers::Waypoints(path, route.m_StartDistance, route.m_VisualWaypointSpacing,
                                   route.m_MaxWaypointAngle);
}

std::vector<Vector3> TrackVisualRoute::OfScene(const std::string& sceneName) {
    const std::optional<TrackLayout> layout =
        TrackLayoutFile::Load(SceneryScenes::LayoutsFolder(), sceneName);
    // This Load overload has already logged the problem, so nothing is reported here.
    if (!layout) return {};
    return Waypoints(RoadPath(*layout), layout->m_Route);
}
