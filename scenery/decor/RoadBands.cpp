#include "scenery/decor/RoadBands.h"

#include <cmath>

namespace RoadBands {
namespace {

// One closed band: `rings` cross-sections of `columns` points from `first` on, plus the closing
// cross-section that repeats the first one's points further along.
struct Band {
    std::size_t first;
    std::size_t rings;
    std::size_t columns;
};

bool SamePoint(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The bands the mesh is made of, in order; empty when it is anything else.
std::vector<Band> FindBands(const MeshData& mesh) {
    std::vector<Band> bands;
    const std::vector<Vector2>& uv = mesh.Uvs;
    const std::size_t count = mesh.Positions.size();
    if (uv.size() != count || mesh.Normals.size() != count || mesh.Colors.size() != count) return {};
    std::size_t i = 0;
    while (i < count) {
        std::size_t columns = 1;
        while (i + columns < count && uv[i + columns].y == uv[i].y)
            ++columns;
        if (columns < 2) return {};
        // Cross-sections follow until one repeats the first one's points: the closing one.
        std::size_t rings = 1;
        for (;; ++rings) {
            const std::size_t at = i + rings * columns;
            if (at + columns > count) return {};
            for (std::size_t c = 1; c < columns; ++c)
                if (uv[at + c].y != uv[at].y) return {};
            bool closing = rings >= 2;
            for (std::size_t c = 0; closing && c < columns; ++c)
                closing = SamePoint(mesh.Positions[at + c], mesh.Positions[i + c]);
            if (closing) break;
        }
        bands.push_back({i, rings, columns});
        i += (rings + 1) * columns;
    }
    // The triangles must be exactly the bands' quads, or the mesh is something else.
    std::size_t t = 0;
    for (const Band& b : bands)
        for (std::size_t r = 0; r < b.rings; ++r)
            for (std::size_t c = 0; c + 1 < b.columns; ++c) {
                const auto a = static_cast<std::uint32_t>(b.first + r * b.columns + c);
                const auto n = static_cast<std::uint32_t>(a + b.columns);
                const std::uint32_t quad[6] = {a, n, a + 1, a + 1, n, n + 1};
                for (std::uint32_t index : quad)
                    if (t >= mesh.Indices.size() || mesh.Indices[t++] != index) return {};
            }
    if (t != mesh.Indices.size()) return {};
    return bands;
}

float DistanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float length2 = ab.sqrMagnitude();
    const float t = length2 > 0 ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / length2) : 0.0f;
    return (p - (a + ab * t)).magnitude();
}

bool SameLook(const MeshData& mesh, std::size_t a, std::size_t b) {
    constexpr float NormalsAlike = 0.9999f; // cosine of the largest angle between normals left out
    const Color &ca = mesh.Colors[a], &cb = mesh.Colors[b];
    return Vector3::Dot(mesh.Normals[a], mesh.Normals[b]) >= NormalsAlike && ca.r == cb.r && ca.g == cb.g &&
           ca.b == cb.b && ca.a == cb.a;
}

// Whether point `m` may go, lying between the kept points `s` and `e`.
bool Between(const MeshData& mesh, std::size_t s, std::size_t m, std::size_t e, float tolerance) {
    return SameLook(mesh, s, m) && SameLook(mesh, m, e) &&
           DistanceToSegment(mesh.Positions[m], mesh.Positions[s], mesh.Positions[e]) <= tolerance;
}

} // namespace

MeshData Simplify(const MeshData& mesh, const Limits& limits) {
    const std::vector<Band> bands = FindBands(mesh);
    if (bands.empty()) return mesh;
    MeshData out;
    out.Surface = mesh.Surface;
    for (const Band& b : bands) {
        auto at = [&](std::size_t ring, std::size_t column) { return b.first + ring * b.columns + column; };
        // Cross-sections kept: from each kept one, on to the farthest that every one between lies on the
        // way to; the closing one always stays.
        std::vector<std::size_t> rings{0};
        while (rings.back() < b.rings) {
            const std::size_t s = rings.back();
            std::size_t e = s + 1;
            for (std::size_t next = s + 2; next <= b.rings; ++next) {
                if (mesh.Uvs[at(next, 0)].y - mesh.Uvs[at(s, 0)].y > limits.Span) break;
                bool straight = true;
                for (std::size_t m = s + 1; straight && m < next; ++m)
                    for (std::size_t c = 0; straight && c < b.columns; ++c)
                        straight = Between(mesh, at(s, c), at(m, c), at(next, c), limits.Tolerance);
                if (!straight) break;
                e = next;
            }
            rings.push_back(e);
        }
        // Columns kept, the same way across, checked in every kept cross-section.
        std::vector<std::size_t> columns{0};
        while (columns.back() + 1 < b.columns) {
            const std::size_t s = columns.back();
            std::size_t e = s + 1;
            for (std::size_t next = s + 2; next < b.columns; ++next) {
                bool straight = true;
                for (std::size_t m = s + 1; straight && m < next; ++m)
                    for (std::size_t r : rings)
                        straight =
                            straight && Between(mesh, at(r, s), at(r, m), at(r, next), limits.Tolerance);
                if (!straight) break;
                e = next;
            }
            columns.push_back(e);
        }
        const auto base = static_cast<std::uint32_t>(out.Positions.size());
        for (std::size_t r : rings)
            for (std::size_t c : columns) {
                const std::size_t i = at(r, c);
                out.Positions.push_back(mesh.Positions[i]);
                out.Normals.push_back(mesh.Normals[i]);
                out.Uvs.push_back(mesh.Uvs[i]);
                out.Colors.push_back(mesh.Colors[i]);
            }
        const auto cols = static_cast<std::uint32_t>(columns.size());
        for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
            for (std::uint32_t c = 0; c + 1 < cols; ++c) {
                const std::uint32_t a = base + r * cols + c, n = a + cols;
                out.Indices.insert(out.Indices.end(), {a, n, a + 1, a + 1, n, n + 1});
            }
    }
    return out;
}

} // namespace RoadBands
