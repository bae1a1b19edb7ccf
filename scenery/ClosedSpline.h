#pragma once
// A closed uniform cubic B-spline over control points, with width and banking blended the same way,
// looked up by arc length. The curve follows the control polygon without passing through its points:
// it never wiggles (collinear points give a true straight), and its curvature changes continuously, so
// a straight runs into a turn the way a road engineer's transition curve does.
#include "engine/math/Vector3.h"

#include <vector>

class ClosedSpline {
public:
    struct Knot {
        Vector3 Position;
        float Width = 0;   // metres
        float Banking = 0; // degrees
    };

    // At least three knots, consecutive ones distinct.
    explicit ClosedSpline(std::vector<Knot> knots);

    float Length() const { return m_Length; }
    // Looked up by distance along the curve from the first knot; any distance wraps.
    Vector3 Position(float distance) const;
    Vector3 Tangent(float distance) const; // unit
    float Width(float distance) const;
    float Banking(float distance) const;
    // Distance from the curve's start to the curve point knot i pulls on most (start of segment i).
    float KnotDistance(int index) const;

private:
    struct Place {
        int Segment; // from knot Segment to knot Segment + 1
        double U;    // 0..1 within the segment
    };
    Place Locate(float distance) const;
    Vector3 Evaluate(int segment, double u) const;
    float Blend(float distance, float Knot::*field) const;

    std::vector<Knot> m_Knots;
    std::vector<double> m_TableDistance; // arc length at every table entry, metres
    float m_Length = 0;                  // metres
};
