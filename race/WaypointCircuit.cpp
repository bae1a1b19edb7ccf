/*
 * Feeds the scene's waypoint transforms into a CircuitPath, which answers the route queries.
 * Positions are copied when cached, so waypoints moved later have no effect until
 * CachePositionsAndDistances runs again.
 */
#include "race/WaypointCircuit.h"

#include "engine/core/Transform.h"

#include <optional>

void WaypointCircuit::SetWaypoints(std::vector<Transform*> waypoints) {
    m_WaypointList.circuit = this;
    m_WaypointList.items.assign(waypoints.begin(), waypoints.end());
}

void WaypointCircuit::SetSmoothRoute(bool smooth) {
    m_SmoothRoute = smooth;
    m_Path.SetSmoothRoute(smooth);
}

void WaypointCircuit::Awake() {
    // A single waypoint makes no route, so the path is left unfilled.
    if (m_WaypointList.items.size() > 1) CachePositionsAndDistances();
    m_NumPoints = static_cast<int>(m_WaypointList.items.size());
}

void WaypointCircuit::CachePositionsAndDistances() {
    // A missing waypoint keeps its slot as an empty optional, so the list's order and count are
    // preserved.
    std::vector<std::optional<Vector3>> positions;
    positions.reserve(m_WaypointList.items.size());
    for (const Ref<Transform>& waypoint : m_WaypointList.items)
        positions.push_back(waypoint ? std::optional<Vector3>(waypoint->position()) : std::nullopt);
    // Passes on the default too, when SetSmoothRoute was never called.
    m_Path.SetSmoothRoute(m_SmoothRoute);
    m_Path.CachePositionsAndDistances(positions);
}

Transform* WaypointCircuit::GetLastPoint() const {
    return m_WaypointList.items.empty() ? nullptr : m_WaypointList.items.back().Get();
}
