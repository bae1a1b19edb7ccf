/*
 * Cuts each solid into flat faces and passes every face to Polygon, which appends to four shared
 * arrays. Callers give a rough outward direction and Polygon settles winding and normal from it,
 * so corner lists may run either way round. Faces never share vertices, which keeps the shading
 * flat. Shapes accumulate in any order until Build hands the arrays to a mesh.
 */
#include "vehicle/looks/ShapeBuilder.h"

#include <cmath>

namespace {
// Corner i of n round the x axis at radius r, in the plane at x.
Vector3 RoundPoint(int i, int n, float r, float x) {
    // Point 0 lies on +y and rising i turns towards +z: n = 4, i = 1 gives z = r. Passing i = n
    // returns to point 0 up to rounding, so callers use i + 1 without wrapping. n must not be
    // zero.
    const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
    return Vector3{x, std::cos(a) * r, std::sin(a) * r};
}
} // namespace

void ShapeBuilder::Polygon(const std::vector<Vector3>& corners, const Vector3& outward, const Color& colour) {
    const std::size_t n = corners.size();
    if (n < 3) return;
    // Only the sign of the dot product with outward counts, so outward needs no unit length.
    Vector3 normal = Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]);
    // Front faces wind clockwise seen from outside: Cross(b - a, c - a) points out.
    const bool flip = Vector3::Dot(normal, outward) < 0;
    normal = (flip ? -normal : normal).normalized();
    // A unit normal has squared length 1, so 0.5 separates it from a zero one. Only the first
    // three corners are tested: if they coincide or line up, the whole polygon is dropped.
    if (normal.sqrMagnitude() < 0.5f) return; // degenerate (a cone's tip, a zero-size block)
    const auto base = static_cast<std::uint32_t>(m_Positions.size());
    for (const Vector3& c : corners) {
        m_Positions.push_back(c);
        m_Normals.push_back(normal);
        m_Colors.push_back(colour);
    }
    // A fan from the first corner, hence the need for convexity: five corners give (0, 1, 2), (0,
    // 2, 3), (0, 3, 4), offset by base. flip swaps the last two indices to reverse the winding.
    for (std::uint32_t i = 1; i + 1 < n; ++i) {
        m_Indices.push_back(base);
        m_Indices.push_back(base + (flip ? i + 1 : i));
        m_Indices.push_back(base + (flip ? i : i + 1));
    }
}

void ShapeBuilder::Block(const BlockShape& b) {
    const float bw = b.Size.x * 0.5f, bl = b.Size.z * 0.5f;
    // Zero falls back to the bottom's size, so a sharp ridge needs a tiny positive Top, not 0.
    const float tw = (b.Top.x > 0 ? b.Top.x : b.Size.x) * 0.5f,
                tl = (b.Top.y > 0 ? b.Top.y : b.Size.z) * 0.5f;
    const float h = b.Size.y;
    auto at = [&](float x, float y, float z) { return b.At + b.Turn * Vector3{x, y, z}; };
    // Bottom corners 0..3 and top corners 4..7, each going left-back, left-front, right-front, right-back.
    const Vector3 c[8] = {at(-bw, 0, -bl),         at(-bw, 0, bl),           at(bw, 0, bl),
                          at(bw, 0, -bl),          at(-tw, h, b.Shift - tl), at(-tw, h, b.Shift + tl),
                          at(tw, h, b.Shift + tl), at(tw, h, b.Shift - tl)};
    // An inside point, turned and moved like the corners, so mid - centre points outward for any
    // Turn.
    const Vector3 centre = at(0, h * 0.5f, b.Shift * 0.5f);
    auto side = [&](int i, int j, int k, int l) {
        const Vector3 mid = (c[i] + c[j] + c[k] + c[l]) * 0.25f;
        Polygon({c[i], c[j], c[k], c[l]}, mid - centre, b.Colour);
    };
    if (b.Caps) {
        side(4, 5, 6, 7); // top
        side(0, 1, 2, 3); // bottom
    }
    side(0, 1, 5, 4); // left
    side(3, 2, 6, 7); // right
    side(1, 2, 6, 5); // front
    side(0, 3, 7, 4); // back
}

void ShapeBuilder::Prism(const Vector3& base, float radiusBottom, float radiusTop, float height, int sides,
                         const Color& colour) {
    sides = std::max(sides, 3);
    auto ring = [&](int i, float radius, float y) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        return base + Vector3{std::cos(a) * radius, y, std::sin(a) * radius};
    };
    const Vector3 axisMid = base + Vector3{0, height * 0.5f, 0};
    std::vector<Vector3> top;
    for (int i = 0; i < sides; ++i) {
        const Vector3 b0 = ring(i, radiusBottom, 0), b1 = ring(i + 1, radiusBottom, 0);
        const Vector3 t0 = ring(i, radiusTop, height), t1 = ring(i + 1, radiusTop, height);
        const Vector3 mid = (b0 + b1 + t0 + t1) * 0.25f;
        Vector3 out = mid - axisMid;
        // mid and axisMid share a height, so out was horizontal until here. Radii 2 and 1 give y =
        // 0.5; a top wider than the bottom leans it down.
        out.y = (radiusBottom - radiusTop) * 0.5f; // cones lean their faces up
        if (radiusTop > 0)
            Polygon({b0, b1, t1, t0}, out, colour);
        else
            Polygon({b0, b1, t0}, out, colour);
        top.push_back(t0);
    }
    // No bottom cap: prisms stand on the ground or are seen from above.
    if (radiusTop > 0) Polygon(top, Vector3::up(), colour);
}

void ShapeBuilder::Flat(const Vector3& centre, const Vector2& size, float yaw, const Color& colour) {
    const Quaternion q = Quaternion::AngleAxis(yaw, Vector3::up());
    const Vector3 x = q * Vector3{size.x * 0.5f, 0, 0}, z = q * Vector3{0, 0, size.y * 0.5f};
    Polygon({centre - x - z, centre - x + z, centre + x + z, centre + x - z}, Vector3::up(), colour);
}

void ShapeBuilder::Wheel(float radius, float width, float rimShare, int spokes, int sides, const Color& tyre,
                         const Color& rim, const Color& spokeGap) {
    sides = std::max(sides, 6);
    const float hw = width * 0.5f, rimRadius = radius * rimShare;
    const float inset = 0.005f; // the disc a hair inside the tyre wall, so the rim reads as set in
    Tread(radius, hw, sides, tyre);
    for (int i = 0; i < sides; ++i)
        for (float side : {-1.0f, 1.0f})
            Polygon({RoundPoint(i, sides, rimRadius, side * hw),
                     RoundPoint(i + 1, sides, rimRadius, side * hw),
                     RoundPoint(i + 1, sides, radius, side * hw), RoundPoint(i, sides, radius, side * hw)},
                    {side, 0, 0}, tyre);
    // The disc: 2 x spokes sectors, alternately spoke and gap, so a turning wheel shows it turns.
    const int sectors = std::max(spokes, 2) * 2;
    // Rounds down: 24 sides and 5 spokes make 10 sectors of 2 steps, so the disc's edge has 20
    // segments. At least 4 sectors keeps each within a quarter turn, and so convex.
    const int steps = std::max(sides / sectors, 1);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (hw - inset);
        for (int s = 0; s < sectors; ++s) {
            std::vector<Vector3> fan{{x, 0, 0}};
            for (int k = 0; k <= steps; ++k)
                fan.push_back(RoundPoint(s * steps + k, sectors * steps, rimRadius, x));
            Polygon(fan, {side, 0, 0}, s % 2 == 0 ? rim : spokeGap);
        }
    }
}

void ShapeBuilder::Drum(float radius, float width, int sides, const Color& colour) {
    sides = std::max(sides, 3);
    const float hw = width * 0.5f;
    Tread(radius, hw, sides, colour);
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Vector3> face;
        for (int i = 0; i < sides; ++i)
            face.push_back(RoundPoint(i, sides, radius, side * hw));
        Polygon(face, {side, 0, 0}, colour);
    }
}

void ShapeBuilder::Tread(float radius, float halfWidth, int sides, const Color& colour) {
    // The sum of a facet's two edge points at x = 0 points out through its middle. It would vanish
    // for 2 sides, which both callers' minimums rule out.
    for (int i = 0; i < sides; ++i)
        Polygon({RoundPoint(i, sides, radius, -halfWidth), RoundPoint(i + 1, sides, radius, -halfWidth),
                 RoundPoint(i + 1, sides, radius, halfWidth), RoundPoint(i, sides, radius, halfWidth)},
                RoundPoint(i, sides, radius, 0) + RoundPoint(i + 1, sides, radius, 0), colour);
}

std::shared_ptr<Mesh> ShapeBuilder::Build(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(std::move(m_Positions));
    mesh->SetNormals(std::move(m_Normals));
    mesh->SetColors(std::move(m_Colors));
    mesh->SetTriangles(std::move(m_Indices));
    // A moved-from vector has unspecified contents; clearing all four restarts base at 0 for the
    // next mesh.
    m_Positions.clear();
    m_Normals.clear();
    m_Colors.clear();
    m_Indices.clear();
    return mesh;
}
