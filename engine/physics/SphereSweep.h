#pragma once
// Exact first contact of a sphere moving along a segment with a box or a triangle, in the shape's own frame.
// Shapes carry a margin (the physics library rounds every edge by it): the sphere touches the shape when its
// centre comes within sphere radius + margin of the shape's core. The wheels' ground casts use these instead
// of the library's iterative convex cast, which costs far more and agrees with them to within a millimetre.
#include "engine/math/Vector3.h"

struct SweepContact {
    float fraction = 1; // along the motion, 0 at the start .. 1 at the end
    Vector3 point;      // contact on the shape's rounded surface
    Vector3 normal;     // unit, from the shape towards the sphere
};

namespace SphereSweep {

// A sphere of `radius` whose centre starts at `from` and moves by `motion`, against a shape whose core is
// rounded by `margin`. False when the sphere never touches the shape within the motion, or starts touching it
// and moves away (or along it); one that starts touching and moves in touches at fraction 0.
bool AgainstBox(const Vector3& halfExtents, float margin, const Vector3& from, const Vector3& motion,
                float radius, SweepContact& contact);
// Two-sided: the face met is the one towards the start. A triangle of no area is never met.
bool AgainstTriangle(const Vector3& a, const Vector3& b, const Vector3& c, float margin, const Vector3& from,
                     const Vector3& motion, float radius, SweepContact& contact);

// A triangle with what every sweep against it needs worked out once, for triangles swept many times.
struct Triangle {
    Vector3 a, b, c;
    Vector3 ab, bc, ca;      // edges
    Vector3 area;            // (b - a) x (c - a)
    float area2 = 0;         // its squared length; below a tiny floor the triangle has no area
    Vector3 normal;          // unit
    Vector3 outward[3];      // edge x area for the edges ab, bc, ca: away from the triangle in its plane
    float outwardScale[3]{}; // |edge| * |area| for each

    Triangle() = default;
    Triangle(const Vector3& a, const Vector3& b, const Vector3& c);
};
bool AgainstTriangle(const Triangle& triangle, float margin, const Vector3& from, const Vector3& motion,
                     float radius, SweepContact& contact);

} // namespace SphereSweep
