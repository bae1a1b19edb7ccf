#pragma once
// The road's centre line with its local frame at any distance, and the cross-section rings the road
// mesh is built on: closer together in turns than on straights.
#include "scenery/ClosedSpline.h"
#include "scenery/TrackLayout.h"

#include <vector>

// The road's frame at one distance along the centre line.
struct RoadFrame {
    float Distance = 0;  // metres from the first control point
    Vector3 Centre;      // road centre on the surface
    Vector3 Forward;     // unit, along the driving direction
    Vector3 Right;       // unit, across the surface to the right (tilted by banking)
    Vector3 Up;          // unit surface normal
    float Width = 0;     // asphalt width, metres
    float Banking = 0;   // degrees, positive raises the left edge
    float Curvature = 0; // 1 / turn radius, 1/m, positive in right-hand turns

    Vector3 SurfacePoint(float lateral) const { return Centre + Right * lateral; }
};

// Where a world point lies relative to the road.
struct RoadLocation {
    float Distance = 0; // along the centre line, metres
    float Lateral = 0;  // from the centre line along the surface, metres, positive to the right
    float Height = 0;   // above the surface, metres
};

class RoadPath {
public:
    explicit RoadPath(const TrackLayout& layout);

    float Length() const { return m_Spline.Length(); }
    RoadFrame FrameAt(float distance) const; // any distance wraps
    const std::vector<RoadFrame>& Rings() const { return m_Rings; }
    // Nearest place on the centre line (by ring search), for checks and placement.
    RoadLocation Locate(const Vector3& point) const;
    float KnotDistance(int index) const { return m_Spline.KnotDistance(index); }

private:
    float CurvatureAt(float distance) const;

    ClosedSpline m_Spline;
    std::vector<RoadFrame> m_Rings;
};
