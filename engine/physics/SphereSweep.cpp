#include "engine/physics/SphereSweep.h"

#include <algorithm>
#include <cmath>

namespace SphereSweep {

namespace {

constexpr float Tiny = 1e-12f;         // squared lengths below this are treated as zero
constexpr float NormalEpsilon = 1e-6f; // m: closer than this to the core, the normal comes from the shape
constexpr float Miss = -1.0f;
// Shortcuts that rule a triangle out leave this much room for rounding, so they never drop a contact the full
// test would find: relative, and absolute in m.
constexpr float PruneSlack = 1.001f;
constexpr float PruneRoom = 1e-5f;

// Fraction in [0, 1] at which a point starting `offset` from a centre and moving by `motion` comes within
// `reach` of it, or Miss (the first root of |offset + motion t| = reach).
float Enter(const Vector3& offset, const Vector3& motion, float reach) {
    float a = Vector3::Dot(motion, motion);
    if (a < Tiny) return Miss;
    float b = Vector3::Dot(offset, motion);
    float disc = b * b - a * (Vector3::Dot(offset, offset) - reach * reach);
    if (disc < 0.0f) return Miss;
    float t = (-b - std::sqrt(disc)) / a;
    return t >= 0.0f && t <= 1.0f ? t : Miss;
}

// Fraction in [0, 1] at which the moving centre enters the ball of `reach` about `centre`, or Miss.
float EnterBall(const Vector3& centre, float reach, const Vector3& from, const Vector3& motion) {
    return Enter(from - centre, motion, reach);
}

// Fraction at which the moving centre enters the cylinder of `reach` about the segment p0..p1, where it
// lies beside the segment (the ends are the balls'), or Miss.
float EnterCylinder(const Vector3& p0, const Vector3& p1, float reach, const Vector3& from,
                    const Vector3& motion) {
    Vector3 axis = p1 - p0;
    float axisLength2 = Vector3::Dot(axis, axis);
    if (axisLength2 < Tiny) return Miss;
    Vector3 offset = from - p0;
    // Across the axis only.
    Vector3 m = motion - axis * (Vector3::Dot(motion, axis) / axisLength2);
    Vector3 o = offset - axis * (Vector3::Dot(offset, axis) / axisLength2);
    float t = Enter(o, m, reach);
    if (t < 0.0f) return Miss;
    float along = Vector3::Dot(offset + motion * t, axis);
    return along >= 0.0f && along <= axisLength2 ? t : Miss;
}

// Whether the whole motion stays on the far side of an edge's line (in the plane of the triangle, `outward`
// pointing away from it, `scale` its length), by more than `reach` (with PruneSlack).
bool BeyondEdge(const Vector3& p0, const Vector3& outward, float scale, const Vector3& from,
                const Vector3& motion, float reach) {
    float limit = (reach * PruneSlack + PruneRoom) * scale;
    float start = Vector3::Dot(from - p0, outward);
    return start > limit && start + Vector3::Dot(motion, outward) > limit;
}

void Earliest(float& best, float t) {
    if (t >= 0.0f && (best < 0.0f || t < best)) best = t;
}

Vector3 ClosestOnBox(const Vector3& half, const Vector3& p) {
    return {Mathf::Clamp(p.x, -half.x, half.x), Mathf::Clamp(p.y, -half.y, half.y),
            Mathf::Clamp(p.z, -half.z, half.z)};
}

// The box face the point is least deep behind, for a centre on or inside the core.
Vector3 BoxFaceNormal(const Vector3& half, const Vector3& p) {
    int axis = 0;
    float least = half.x - std::fabs(p.x);
    for (int i = 1; i < 3; ++i)
        if (half[i] - std::fabs(p[i]) < least) least = half[i] - std::fabs(p[i]), axis = i;
    Vector3 n;
    n[axis] = p[axis] < 0.0f ? -1.0f : 1.0f;
    return n;
}

// Closest point of the triangle to p (the region tests of the standard Voronoi walk).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float inverse = 1.0f / (va + vb + vc);
    return a + ab * (vb * inverse) + ac * (vc * inverse);
}

// Fills the contact for the centre at fraction t, whose closest core point is `core`.
void Touch(float t, const Vector3& centre, const Vector3& core, const Vector3& shapeNormal, float margin,
           SweepContact& contact) {
    Vector3 d = centre - core;
    float length = d.magnitude();
    contact.fraction = t;
    contact.normal = length > NormalEpsilon ? d / length : shapeNormal;
    contact.point = core + contact.normal * margin;
}

} // namespace

bool AgainstBox(const Vector3& halfExtents, float margin, const Vector3& from, const Vector3& motion,
                float radius, SweepContact& contact) {
    const Vector3 half{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    const float reach = radius + margin;
    Vector3 core = ClosestOnBox(half, from);
    if ((from - core).sqrMagnitude() <= reach * reach) {
        Vector3 face = BoxFaceNormal(half, from);
        Touch(0.0f, from, core, face, margin, contact);
        if (core == from) {
            // Inside the core: out through the nearest face.
            int axis = face.x != 0.0f ? 0 : (face.y != 0.0f ? 1 : 2);
            contact.point[axis] = face[axis] * (half[axis] + margin);
        }
        return Vector3::Dot(motion, contact.normal) < 0.0f;
    }
    // A face met from outside is where the sphere enters; only through an edge or a corner must all be tried.
    for (int i = 0; i < 3; ++i) {
        for (float side : {1.0f, -1.0f}) {
            if (motion[i] * side >= 0.0f) continue;
            float t = (side * (half[i] + reach) - from[i]) / motion[i];
            if (t < 0.0f || t > 1.0f) continue;
            Vector3 at = from + motion * t;
            int j = (i + 1) % 3, k = (i + 2) % 3;
            if (std::fabs(at[j]) > half[j] || std::fabs(at[k]) > half[k]) continue;
            Touch(t, at, ClosestOnBox(half, at), BoxFaceNormal(half, at), margin, contact);
            return true;
        }
    }
    float best = Miss;
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3, k = (i + 2) % 3;
        for (float sj : {1.0f, -1.0f})
            for (float sk : {1.0f, -1.0f}) {
                Vector3 p0, p1;
                p0[i] = -half[i], p1[i] = half[i];
                p0[j] = p1[j] = sj * half[j];
                p0[k] = p1[k] = sk * half[k];
                Earliest(best, EnterCylinder(p0, p1, reach, from, motion));
            }
    }
    for (float sx : {1.0f, -1.0f})
        for (float sy : {1.0f, -1.0f})
            for (float sz : {1.0f, -1.0f})
                Earliest(best, EnterBall({sx * half.x, sy * half.y, sz * half.z}, reach, from, motion));
    if (best < 0.0f) return false;
    Vector3 at = from + motion * best;
    Touch(best, at, ClosestOnBox(half, at), BoxFaceNormal(half, at), margin, contact);
    return true;
}

Triangle::Triangle(const Vector3& a_, const Vector3& b_, const Vector3& c_)
    : a(a_), b(b_), c(c_), ab(b_ - a_), bc(c_ - b_), ca(a_ - c_), area(Vector3::Cross(b_ - a_, c_ - a_)),
      area2(area.sqrMagnitude()) {
    if (area2 < Tiny) return;
    normal = area / std::sqrt(area2);
    const Vector3* edges[3] = {&ab, &bc, &ca};
    for (int i = 0; i < 3; ++i) {
        outward[i] = Vector3::Cross(*edges[i], area); // length |edge| * |area|
        outwardScale[i] = std::sqrt(edges[i]->sqrMagnitude() * area2);
    }
}

bool AgainstTriangle(const Vector3& a, const Vector3& b, const Vector3& c, float margin, const Vector3& from,
                     const Vector3& motion, float radius, SweepContact& contact) {
    return AgainstTriangle(Triangle(a, b, c), margin, from, motion, radius, contact);
}

bool AgainstTriangle(const Triangle& t, float margin, const Vector3& from, const Vector3& motion,
                     float radius, SweepContact& contact) {
    if (t.area2 < Tiny) return false;
    const Vector3 &a = t.a, &b = t.b, &c = t.c;
    const float reach = radius + margin;
    Vector3 n = t.normal;
    float height = Vector3::Dot(from - a, n);
    if (height < 0.0f) n = -n, height = -height;

    // Farther from the plane than `reach`, the start cannot touch: no point of the triangle is nearer.
    if (height <= reach * PruneSlack + PruneRoom) {
        Vector3 core = ClosestOnTriangle(from, a, b, c);
        if ((from - core).sqrMagnitude() <= reach * reach) {
            Touch(0.0f, from, core, Vector3::Dot(motion, n) > 0.0f ? -n : n, margin, contact);
            return Vector3::Dot(motion, contact.normal) < 0.0f;
        }
    }
    float approach = -Vector3::Dot(motion, n);
    // Never within `reach` of the plane during the motion: nothing of the triangle is met.
    if (height - reach > std::max(approach, 0.0f) * PruneSlack + PruneRoom) return false;
    if (approach > 0.0f) {
        float fraction = (height - reach) / approach;
        if (fraction >= 0.0f && fraction <= 1.0f) {
            Vector3 at = from + motion * fraction;
            Vector3 onPlane = at - n * reach;
            bool inside = Vector3::Dot(Vector3::Cross(t.ab, onPlane - a), t.area) >= 0.0f &&
                          Vector3::Dot(Vector3::Cross(t.bc, onPlane - b), t.area) >= 0.0f &&
                          Vector3::Dot(Vector3::Cross(t.ca, onPlane - c), t.area) >= 0.0f;
            if (inside) {
                Touch(fraction, at, onPlane, n, margin, contact);
                return true;
            }
        }
    }
    // A path that stays beyond one edge's line, farther than `reach` out, never comes near the triangle.
    if (BeyondEdge(a, t.outward[0], t.outwardScale[0], from, motion, reach) ||
        BeyondEdge(b, t.outward[1], t.outwardScale[1], from, motion, reach) ||
        BeyondEdge(c, t.outward[2], t.outwardScale[2], from, motion, reach))
        return false;
    float best = Miss;
    Earliest(best, EnterCylinder(a, b, reach, from, motion));
    Earliest(best, EnterCylinder(b, c, reach, from, motion));
    Earliest(best, EnterCylinder(c, a, reach, from, motion));
    for (const Vector3* corner : {&a, &b, &c})
        Earliest(best, EnterBall(*corner, reach, from, motion));
    if (best < 0.0f) return false;
    Vector3 at = from + motion * best;
    Touch(best, at, ClosestOnTriangle(at, a, b, c), n, margin, contact);
    return true;
}

} // namespace SphereSweep
