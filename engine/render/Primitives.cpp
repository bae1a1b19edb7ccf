/*
 * Builds box, plane and cylinder meshes from flat quads and cap triangles. Each function fills its
 * own Builder, whose Quad appends a face with four vertices of its own, and ends with Build, which
 * hands the arrays to a new Mesh. Faces share no vertices, so each keeps a flat normal and its own
 * uvs.
 */
#include "engine/render/Primitives.h"

namespace {

// Positions, normals and uvs run in parallel: whoever appends to one must append to all three, or
// the indices pick mismatched data.
struct Builder {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    // A rectangle around `center` spanning +-right and +-up; its normal is Cross(up, right).
    void Quad(const Vector3& center, const Vector3& right, const Vector3& up) {
        const auto base = static_cast<std::uint32_t>(positions.size());
        // With right along x and up along z this gives +y. Swapping the two spans flips the normal
        // and the winding together.
        const Vector3 normal = Vector3::Cross(up, right).normalized();
        const Vector3 corners[4] = {center - right - up, center - right + up, center + right + up,
                                    center + right - up};
        const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            positions.push_back(corners[i]);
            normals.push_back(normal);
            uvs.push_back(uv[i]);
        }
        // Two triangles share the diagonal from corner 0 to corner 2, wound to agree with the
        // normal.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(base + i);
    }

    // Moves the arrays out, so it must be the last call on a builder.
    std::shared_ptr<Mesh> Build(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

} // namespace

namespace Primitives {

std::shared_ptr<Mesh> Box(const Vector3& size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    const Vector3 x{h.x, 0, 0}, y{0, h.y, 0}, z{0, 0, h.z};
    // In each call the order of the spans makes Cross(up, right) point the same way as the centre,
    // outwards.
    b.Quad(y, x, z);  // top
    b.Quad(-y, z, x); // bottom
    b.Quad(x, z, y);  // right
    b.Quad(-x, y, z); // left
    b.Quad(z, y, x);  // front
    b.Quad(-z, x, y); // back
    return b.Build("Box");
}

std::shared_ptr<Mesh> Plane(float width, float depth, int cells) {
    Builder b;
    cells = std::max(cells, 1);
    const float cw = width / static_cast<float>(cells), cd = depth / static_cast<float>(cells);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            // Cell centres lie half a cell in from the edge: width 10 in 2 cells gives x = -2.5
            // and 2.5.
            Vector3 center{-width * 0.5f + (static_cast<float>(i) + 0.5f) * cw, 0,
                           -depth * 0.5f + (static_cast<float>(j) + 0.5f) * cd};
            b.Quad(center, {cw * 0.5f, 0, 0}, {0, 0, cd * 0.5f});
        }
    return b.Build("Plane");
}

std::shared_ptr<Mesh> Cylinder(float radius, float width, int sides) {
    Builder b;
    sides = std::max(sides, 3);
    const float hw = width * 0.5f;
    // Unit direction in the YZ plane, turning from +y towards +z; i equal to sides comes back
    // round to the start and closes the ring.
    auto at = [&](int i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        return Vector3{0, std::cos(a), std::sin(a)};
    };
    for (int i = 0; i < sides; ++i) {
        Vector3 d0 = at(i), d1 = at(i + 1);
        Vector3 mid = (d0 + d1).normalized();
        float half = (d1 - d0).magnitude() * 0.5f * radius;
        // Tread: one quad per side.
        Vector3 tangent = (d1 - d0).normalized() * half;
        // A flat side's middle is nearer the axis than its corners: with radius 1 and 6 sides it
        // sits at 0.866, which puts the quad's edges on the circle.
        Vector3 center = mid * (radius * std::cos(Mathf::PI / static_cast<float>(sides)));
        b.Quad(center, Vector3{hw, 0, 0}, tangent);
        // Caps: one triangle per side on each end.
        for (float side : {1.0f, -1.0f}) {
            // Taken before the pushes, so it is the index of the cap's centre point.
            const auto base = static_cast<std::uint32_t>(b.positions.size());
            Vector3 n{side, 0, 0};
            Vector3 pts[3] = {n * hw, n * hw + d0 * radius, n * hw + d1 * radius};
            for (const Vector3& p : pts) {
                b.positions.push_back(p);
                b.normals.push_back(n);
                b.uvs.push_back({p.y / radius * 0.5f + 0.5f, p.z / radius * 0.5f + 0.5f});
            }
            // Wind so the face points along n.
            bool front = Vector3::Dot(Vector3::Cross(pts[1] - pts[0], pts[2] - pts[0]), n) > 0;
            // Going from d0 to d1 turns about +x, so the +x cap keeps this order and the -x cap
            // swaps its two rim points.
            b.indices.insert(b.indices.end(),
                             {base, front ? base + 1 : base + 2, front ? base + 2 : base + 1});
        }
    }
    return b.Build("Cylinder");
}

} // namespace Primitives
