#pragma once
// A track's route as placed in its scene: a closed chain of waypoint transforms along the racing line.
// It caches their positions once at creation and answers, for any distance from the start, where the
// line is and which way it runs (Catmull-Rom smoothed or straight between waypoints).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "race/CircuitPath.h"

#include <vector>

class WaypointCircuit : public Behaviour {
public:
    using RoutePoint = ::RoutePoint;

    // The designer's waypoint list.
    struct WaypointList {
        Ref<WaypointCircuit> circuit;      // back reference (editor drawing)
        std::vector<Ref<Transform>> items; // waypoints in driving order
    };

    // Scene builders: the waypoints in driving order, and straight or smoothed segments.
    void SetWaypoints(std::vector<Transform*> waypoints);
    void SetSmoothRoute(bool smooth);

    // Fills the cache from the waypoints' current positions. Also for circuits outside a running scene
    // (a track template sampled by the selection screen).
    void CachePositionsAndDistances();

    Vector3 GetRoutePosition(float dist) const { return m_Path.GetRoutePosition(dist); }
    Vector3 GetRoutePosition(float dist, CircuitPath::Cursor& cursor) const {
        return m_Path.GetRoutePosition(dist, cursor);
    }
    RoutePoint GetRoutePoint(float dist) const { return m_Path.GetRoutePoint(dist); }
    RoutePoint GetRoutePoint(float dist, CircuitPath::Cursor& cursor) const {
        return m_Path.GetRoutePoint(dist, cursor);
    }
    static Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                              float i) {
        return CircuitPath::CatmullRom(p0, p1, p2, p3, i);
    }

    float Length() const { return m_Path.Length(); }
    const std::vector<Ref<Transform>>& Waypoints() const { return m_WaypointList.items; }
    Transform* GetLastPoint() const;
    int NumPoints() const { return m_NumPoints; }
    bool SmoothRoute() const { return m_SmoothRoute; }
    bool ShowGizmo() const { return m_ShowGizmo; }
    const CircuitPath& Path() const { return m_Path; }

protected:
    void Awake() override;

private:
    WaypointList m_WaypointList;
    bool m_ShowGizmo = true;   // editor drawing only
    bool m_SmoothRoute = true; // Catmull-Rom smoothing (true) or straight segments (false)
    int m_NumPoints = 0;       // number of waypoints, set at creation
    CircuitPath m_Path;        // cached positions, distances and length
};
