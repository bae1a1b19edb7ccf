#pragma once
// Collects coloured, flat-shaded solids (tapered blocks, prisms, discs, flat quads) into one mesh: the
// kit the car bodies and the track decoration are put together from. Faces wind so that the engine's
// back-face culling keeps their outside.
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

// A box whose top face may be narrower, shorter and shifted along z (wedges, windscreens, noses).
struct BlockShape {
    Vector3 At;      // centre of the bottom face, m
    Vector3 Size;    // bottom width (x), height (y), bottom length (z), m
    Vector2 Top;     // top face width and length, m; zero for the bottom's
    float Shift = 0; // top face centre moved along z, m
    Quaternion Turn; // rotation about At
    Color Colour = Color::white();
    bool Caps = true; // top and bottom faces; off for bands stacked into a taller solid
};

class ShapeBuilder {
public:
    void Block(const BlockShape& block);
    // An upright prism along y with `sides` faces; radiusTop 0 makes a cone. Bottom at `base`, m.
    void Prism(const Vector3& base, float radiusBottom, float radiusTop, float height, int sides,
               const Color& colour);
    // A flat quad facing up, centred at `centre`, rotated by `yaw` degrees.
    void Flat(const Vector3& centre, const Vector2& size, float yaw, const Color& colour);
    // A wheel round the x axis at the origin: tread and tyre walls in `tyre`, a rim disc of
    // radius * rimShare on both faces whose `spokes` sectors alternate `rim` and `spokeGap`.
    void Wheel(float radius, float width, float rimShare, int spokes, int sides, const Color& tyre,
               const Color& rim, const Color& spokeGap);

    // A closed drum round the x axis at the origin, `sides` faces round: a tyre's stand-in for its shadow.
    void Drum(float radius, float width, int sides, const Color& colour);

    // A flat convex polygon (corners in order round it), turned so that it faces along `outward`.
    void Polygon(const std::vector<Vector3>& corners, const Vector3& outward, const Color& colour);

    bool empty() const { return m_Positions.empty(); }
    int vertexCount() const { return static_cast<int>(m_Positions.size()); }
    // The collected solids as one mesh; the builder is left empty.
    std::shared_ptr<Mesh> Build(std::string name);

private:
    // The round face of a drum round the x axis, `halfWidth` either side of the origin.
    void Tread(float radius, float halfWidth, int sides, const Color& colour);

    std::vector<Vector3> m_Positions, m_Normals;
    std::vector<Color> m_Colors;
    std::vector<std::uint32_t> m_Indices;
};
