/*
 * Builds render meshes and colliders from the same cross-section points, so what is drawn and what
 * is hit agree. Each surface is described as a Band, which yields a point for a ring and column,
 * and the append functions turn it into triangles: with texture coordinates and colours for
 * drawing, or with bare shared vertices for physics. Build groups neighbouring strips of one
 * surface, adds the barrier faces, computes normals once all render vertices are in, then cuts the
 * same columns at the kerbs for the colliders. Results are added to the output's lists.
 */
#include "scenery/RoadMeshBuilder.h"

#include <functional>

namespace {
using PointAt = std::function<Vector3(int ring, int column)>;

// A closed band of `columns` points per ring, wrapping from the last ring to the first.
struct Band {
    int Rings;
    int Columns;
    PointAt At;
};

Color SurfaceColor(SurfaceKind kind, const TrackPalette& p) {
    switch (kind) {
    case SurfaceKind::Asphalt:
        return p.m_Asphalt;
    case SurfaceKind::Kerb:
        // Build draws kerbs through AppendKerbStripes, which alternates both kerb colours itself.
        return p.m_KerbA;
    case SurfaceKind::Verge:
        return p.m_Verge;
    case SurfaceKind::RunOff:
        return p.m_RunOff;
    case SurfaceKind::Barrier:
        return p.m_Barrier;
    case SurfaceKind::Ground:
        return p.m_Ground;
    case SurfaceKind::Obstacle:
        return p.m_Obstacle;
    }
    return p.m_Asphalt;
}

// Render copy of a band: one extra ring closes the loop so the along-track texture coordinate runs on
// to the full length instead of jumping back to zero.
void AppendRender(MeshData& mesh, const Band& band, const std::vector<RoadFrame>& rings, float length,
                  Color color) {
    // The mesh may already hold other bands, so indices count from its current end.
    auto base = static_cast<std::uint32_t>(mesh.Positions.size());
    for (int r = 0; r <= band.Rings; ++r) {
        int ring = r % band.Rings;
        float v = r == band.Rings ? length : rings[static_cast<size_t>(ring)].Distance;
        // Summed from point to point along the ring, u follows the real width, so the texture is
        // not squeezed where the verge narrows. It restarts at the band's first column.
        float u = 0;
        for (int c = 0; c < band.Columns; ++c) {
            if (c > 0) u += Vector3::Distance(band.At(ring, c), band.At(ring, c - 1));
            mesh.AddVertex(band.At(ring, c), {u, v}, color);
        }
    }
    auto cols = static_cast<std::uint32_t>(band.Columns);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(band.Rings); ++r)
        for (std::uint32_t c = 0; c + 1 < cols; ++c) {
            // b lies one ring ahead of a, and a + 1 one column to the right; forward crossed with
            // right gives the surface's up side. With 4 columns and base 0, ring 1 and column 2
            // give a = 6 and b = 10. No wrap is needed, as the closing ring has its own vertices.
            std::uint32_t a = base + r * cols + c, b = a + cols;
            mesh.AddTriangle(a, b, a + 1);
            mesh.AddTriangle(a + 1, b, b + 1);
        }
}

// Uses the winding of AppendRender but no closing ring: the last ring's triangles return to the
// vertices of the first. With 100 rings of 3 columns, ring 99 starts at index 297 and joins index
// 0.
void AppendCollision(CollisionMesh& mesh, const Band& band) {
    auto base = static_cast<std::uint32_t>(mesh.Positions.size());
    for (int r = 0; r < band.Rings; ++r)
        for (int c = 0; c < band.Columns; ++c)
            mesh.Positions.push_back(band.At(r, c));
    auto cols = static_cast<std::uint32_t>(band.Columns), rings = static_cast<std::uint32_t>(band.Rings);
    for (std::uint32_t r = 0; r < rings; ++r)
        for (std::uint32_t c = 0; c + 1 < cols; ++c) {
            std::uint32_t a = base + r * cols + c, b = base + ((r + 1) % rings) * cols + c;
            mesh.Indices.insert(mesh.Indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

// Kerbs get flat-coloured quads so the stripes have hard edges.
void AppendKerbStripes(MeshData& mesh, const Band& band, const std::vector<RoadFrame>& rings, float length,
                       const RoadSettings& road, const TrackPalette& palette) {
    for (int r = 0; r < band.Rings; ++r) {
        int next = (r + 1) % band.Rings;
        // The last quad ends at the full length; the first ring's distance of 0 would run the
        // texture backwards along the whole loop.
        float v0 = rings[static_cast<size_t>(r)].Distance,
              v1 = next == 0 ? length : rings[static_cast<size_t>(next)].Distance;
        // The middle of the quad picks the stripe, so colours change only at rings. With 1 m
        // stripes, a quad from 2.8 m to 3.6 m has its middle at 3.2 m, which is stripe 3 and takes
        // m_KerbB.
        int stripe = static_cast<int>(0.5f * (v0 + v1) / road.m_KerbStripeLength);
        Color color = stripe % 2 == 0 ? palette.m_KerbA : palette.m_KerbB;
        for (int c = 0; c + 1 < band.Columns; ++c) {
            // A kerb band has two strips, each half the kerb wide.
            float u0 = static_cast<float>(c) * road.m_KerbWidth * 0.5f, u1 = u0 + road.m_KerbWidth * 0.5f;
            std::uint32_t a = mesh.AddVertex(band.At(r, c), {u0, v0}, color);
            std::uint32_t b = mesh.AddVertex(band.At(next, c), {u0, v1}, color);
            std::uint32_t a1 = mesh.AddVertex(band.At(r, c + 1), {u1, v0}, color);
            std::uint32_t b1 = mesh.AddVertex(band.At(next, c + 1), {u1, v1}, color);
            mesh.AddTriangle(a, b, a1);
            mesh.AddTriangle(a1, b, b1);
        }
    }
}

// Both column numbers are included, so 3 to 5 makes a band of 3 columns. The band refers to the
// section rather than copying it and must not outlive it.
Band SectionBand(const RoadCrossSection& section, int firstColumn, int lastColumn) {
    return {section.RingCount(), lastColumn - firstColumn + 1,
            [&section, firstColumn](int r, int c) { return section.Point(r, firstColumn + c); }};
}

// Barrier columns in left-to-right order over the top, so both sides wind outwards.
Band BarrierBand(const RoadCrossSection& section, int side, int firstColumn, int lastColumn) {
    return {section.RingCount(), lastColumn - firstColumn + 1, [&section, side, firstColumn](int r, int c) {
                int k = firstColumn + c;
                // Band column 0 of the whole barrier is stored point 3, the outer foot, on the
                // left, but point 0, the inner foot, on the right.
                return section.BarrierPoint(side, r, side < 0 ? RoadCrossSection::BarrierColumns - 1 - k : k);
            }};
}
} // namespace

void RoadMeshBuilder::Build(const RoadPath& path, const RoadCrossSection& section, const TrackLayout& layout,
                            TrackGeometry& out) {
    const std::vector<RoadFrame>& rings = path.Rings();
    const float length = path.Length();
    const int last = section.ColumnCount() - 1;
    // Finds or adds the one mesh of a surface, so left and right bands end up together. Adding a
    // mesh can move the others, so use the reference before the next call and do not keep it.
    auto meshOf = [&](SurfaceKind kind) -> MeshData& {
        for (MeshData& m : out.Meshes)
            if (m.Surface == kind) return m;
        out.Meshes.push_back({});
        out.Meshes.back().Surface = kind;
        return out.Meshes.back();
    };

    // Render meshes: runs of strips with the same surface.
    for (int c = 0; c < last;) {
        SurfaceKind kind = section.StripSurface(c);
        int end = c + 1;
        while (end < last && section.StripSurface(end) == kind)
            ++end;
        Band band = SectionBand(section, c, end);
        if (kind == SurfaceKind::Kerb)
            AppendKerbStripes(meshOf(kind), band, rings, length, layout.m_Road, layout.m_Palette);
        else
            AppendRender(meshOf(kind), band, rings, length, SurfaceColor(kind, layout.m_Palette));
        // The next run starts on the column where this one ended. Both have their own copy of the
        // border points, which leaves no gap and keeps the normals of different surfaces apart.
        c = end;
    }
    // Barrier faces apart, so each face keeps its own flat normal.
    for (int side : {-1, +1})
        for (int face = 0; face + 1 < RoadCrossSection::BarrierColumns; ++face)
            AppendRender(meshOf(SurfaceKind::Barrier), BarrierBand(section, side, face, face + 1), rings,
                         length, layout.m_Palette.m_Barrier);
    // Done once at the end, because a mesh can collect bands from both sides.
    for (MeshData& m : out.Meshes)
        m.RecalculateNormals();

    // Colliders: asphalt with kerbs; verges with run-off on both sides; both barriers.
    int leftKerb = 0, rightKerb = last;
    for (int c = 0; c <= last; ++c) {
        const RoadCrossSection::Column& col = section.Columns()[static_cast<size_t>(c)];
        bool roadSide = col.Kind == RoadCrossSection::Edge::Road ||
                        col.Kind == RoadCrossSection::Edge::KerbCrest ||
                        col.Kind == RoadCrossSection::Edge::KerbOuter;
        if (roadSide && col.Side < 0 && leftKerb == 0) leftKerb = c;
        // Later columns overwrite earlier ones, so the outermost asphalt or kerb column on the
        // right remains.
        if (roadSide && col.Side > 0) rightKerb = c;
    }
    CollisionMesh road{ColliderRole::Road, {}, {}};
    AppendCollision(road, SectionBand(section, leftKerb, rightKerb));
    out.Colliders.push_back(std::move(road));
    if (leftKerb > 0) {
        CollisionMesh ground{ColliderRole::BrakingGround, {}, {}};
        // The ground starts on the very columns where the road collider ends, so the two meet
        // without a gap. Both sides share one mesh.
        AppendCollision(ground, SectionBand(section, 0, leftKerb));
        AppendCollision(ground, SectionBand(section, rightKerb, last));
        out.Colliders.push_back(std::move(ground));
    }
    CollisionMesh barrier{ColliderRole::Barrier, {}, {}};
    // Unlike the drawn faces, all four columns form one band here, so the faces share their edge
    // vertices; a collision mesh carries no normals to keep flat.
    for (int side : {-1, +1})
        AppendCollision(barrier, BarrierBand(section, side, 0, RoadCrossSection::BarrierColumns - 1));
    out.Colliders.push_back(std::move(barrier));
}
