#pragma once
// The cached geometry of a closed waypoint route and its lookups by distance. WaypointCircuit fills it
// from its waypoint transforms; kept apart so the route maths run without a scene.
//
// Distances[i] is the chord distance from the first waypoint to waypoint i. Length stops at the last
// waypoint: the closing segment back to the first adds nothing, so at Length the route starts over.
#include "race/RoutePoint.h"

#include <optional>
#include <vector>

class CircuitPath {
public:
    // Look-ahead used for a route point's direction, m.
    static constexpr float DirectionLookAhead = 0.1f;

    // Where one caller's last lookup landed. A caller that asks again near its previous lookup (a car
    // looking ahead of itself each step) keeps one, so the segment is found without a search; the answer
    // is the same with any cursor, a fresh one or one left by a lookup elsewhere.
    struct Cursor {
        int segment = -1; // index of the cached point ending the segment of the last lookup; -1: none yet
    };

    // Fills Points and Distances from the waypoints in driving order. A missing waypoint drops the
    // cached point of every pair that touches it. Length is set only the first time (while it is 0).
    void CachePositionsAndDistances(const std::vector<std::optional<Vector3>>& waypoints);

    // Position at any distance along the route (wraps into [0, Length)).
    Vector3 GetRoutePosition(float dist) const;
    Vector3 GetRoutePosition(float dist, Cursor& cursor) const;
    RoutePoint GetRoutePoint(float dist) const;
    RoutePoint GetRoutePoint(float dist, Cursor& cursor) const;

    // Uniform Catmull-Rom spline through p1 (i = 0) and p2 (i = 1).
    static Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                              float i);

    float Length() const { return m_Length; }
    const std::vector<Vector3>& Points() const { return m_Points; }
    const std::vector<float>& Distances() const { return m_Distances; }
    bool SmoothRoute() const { return m_SmoothRoute; }
    void SetSmoothRoute(bool smooth) { m_SmoothRoute = smooth; }

private:
    // The spline's polynomial in i: 0.5 (A + B i + C i² + D i³).
    struct Spline {
        Vector3 A, B, C, D;
    };
    // One segment, ending at cached point k: from point k - 1 (the last point for k = 0) to point k.
    struct Segment {
        float Start = 0; // route distance of its first point, m
        float End = 0;   // route distance of its last point, m
        Spline Curve;    // Catmull-Rom through its two points and their neighbours
    };
    static Spline SplineThrough(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3);
    static Vector3 Evaluate(const Spline& spline, float i);

    // Index of the cached point that ends the segment holding route distance d (in [0, Length)); the
    // cursor's segment and the one after it are checked before searching.
    int SegmentEnd(float d, int hint) const;
    // Position at wrapped distance d; `segment` is the hint in and the segment used out.
    Vector3 PositionOnSegment(float d, int& segment) const;
    float Wrap(float dist) const;

    std::vector<Vector3> m_Points;   // cached waypoint positions
    std::vector<float> m_Distances;  // distance along the route at each cached point, m
    std::vector<Segment> m_Segments; // per cached point, the segment it ends
    float m_Length = 0;              // route length used for wrapping, m
    bool m_SmoothRoute = true;       // Catmull-Rom smoothing (true) or straight segments (false)
};
