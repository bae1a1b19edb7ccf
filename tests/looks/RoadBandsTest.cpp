// The drawn road leaves out what a straight, flat stretch does not show, and nothing else: a straight
// band shrinks to its corners (in stretches no longer than the span), a curve or a change of colour keeps
// its cross-sections, a mesh that is not made of bands comes back as it was, and every shipped track's
// surfaces keep their exact area with far fewer triangles.
#include "scenery/decor/RoadBands.h"
#include "balance/B.h"
#include "scenery/SceneryScenes.h"
#include "scenery/TrackBuilder.h"
#include "scenery/TrackLayoutFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A closed band as the road builder lays it: `rings` cross-sections of `columns` points, then the closing
// one with the first one's points, quads between neighbours.
MeshData Band(
    int rings, int columns, const std::function<Vector3(int, int)>& at,
    const std::function<Color(int)>& colour = [](int) { return Color::white(); }) {
    MeshData mesh;
    for (int r = 0; r <= rings; ++r)
        for (int c = 0; c < columns; ++c)
            mesh.AddVertex(at(r % rings, c), {static_cast<float>(c), static_cast<float>(r) * 2.0f},
                           colour(r % rings));
    const auto cols = static_cast<std::uint32_t>(columns);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t c = 0; c + 1 < cols; ++c) {
            const std::uint32_t a = r * cols + c, b = a + cols;
            mesh.AddTriangle(a, b, a + 1);
            mesh.AddTriangle(a + 1, b, b + 1);
        }
    mesh.RecalculateNormals();
    return mesh;
}

double Area(const MeshData& mesh) {
    double area = 0;
    for (std::size_t t = 0; t + 2 < mesh.Indices.size(); t += 3) {
        const Vector3 &a = mesh.Positions[mesh.Indices[t]], &b = mesh.Positions[mesh.Indices[t + 1]],
                      &c = mesh.Positions[mesh.Indices[t + 2]];
        area += 0.5 * Vector3::Cross(b - a, c - a).magnitude();
    }
    return area;
}

TEST(RoadBandsTest, StraightStretchesShrinkAndEverythingElseStays) {
    const RoadBands::Limits limits{0.0005f, 32};
    // A flat straight 12 m wide, cross-sections every 2 m over 100 m; a closed band comes back to its
    // start, so its last quad folds back over the straight and keeps its own cross-sections.
    auto straight = [](int r, int c) {
        return Vector3{static_cast<float>(c) * 2.0f, 0, static_cast<float>(r) * 2.0f};
    };
    auto arc = [](int r, int c) {
        const float angle = static_cast<float>(r) * 0.05f, radius = 100.0f + static_cast<float>(c) * 2.0f;
        return Vector3{std::cos(angle) * radius, 0, std::sin(angle) * radius};
    };
    struct Case {
        const char* what;
        MeshData mesh;
        std::size_t triangles; // after simplifying
    };
    const Case cases[] = {
        // 50 rings and the closing one back at the start: 0, 16 (32 m), 32, 48 and the last two each on
        // its own (the band bends back there), 2 columns: 5 quads.
        {"a straight", Band(50, 7, straight), 5 * 2},
        // Every cross-section of the arc stays; each is a straight line across, so two columns do.
        {"an arc", Band(40, 4, arc), 40 * 2},
        // A colour change at ring 20 keeps its neighbours: 0, 16, 19, 20, 21, 37, 48, 49 and 50.
        {"a change of colour",
         Band(50, 7, straight, [](int r) { return r == 20 ? Color::red() : Color::white(); }), 8 * 2},
    };
    for (const Case& c : cases) {
        const MeshData out = RoadBands::Simplify(c.mesh, limits);
        EXPECT_EQ(out.Indices.size() / 3, c.triangles) << c.what;
        EXPECT_NEAR(Area(out), Area(c.mesh), Area(c.mesh) * 1e-4) << c.what << ": the same surface";
    }
    // Loose quads (kerb stripes) are not bands: returned as they came.
    MeshData stripes;
    for (int i = 0; i < 3; ++i) {
        const float z = static_cast<float>(i) * 2.0f;
        const std::uint32_t a = stripes.AddVertex({0, 0, z}, {0, z}, Color::white());
        const std::uint32_t b = stripes.AddVertex({0, 0, z + 2}, {0, z + 2}, Color::white());
        const std::uint32_t a1 = stripes.AddVertex({1, 0, z}, {1, z}, Color::white());
        const std::uint32_t b1 = stripes.AddVertex({1, 0, z + 2}, {1, z + 2}, Color::white());
        stripes.AddTriangle(a, b, a1);
        stripes.AddTriangle(a1, b, b1);
    }
    stripes.RecalculateNormals();
    const MeshData kept = RoadBands::Simplify(stripes, limits);
    EXPECT_EQ(kept.Indices, stripes.Indices);
    EXPECT_EQ(kept.Positions.size(), stripes.Positions.size());
}

TEST(RoadBandsTest, ShippedTracksKeepTheirSurfacesWithFewerTriangles) {
    ASSERT_EQ(B::LoadError(), "");
    for (const std::string& name : TrackLayoutFile::Names(SceneryScenes::LayoutsFolder())) {
        const std::optional<TrackLayout> layout = TrackLayoutFile::Load(SceneryScenes::LayoutsFolder(), name);
        ASSERT_TRUE(layout) << name;
        std::size_t before = 0, after = 0;
        for (const MeshData& mesh : TrackBuilder::Build(*layout).Meshes) {
            const MeshData out = RoadBands::Simplify(mesh, {});
            EXPECT_NEAR(Area(out), Area(mesh), Area(mesh) * 1e-3) << name << " surface " << int(mesh.Surface);
            before += mesh.Indices.size();
            after += out.Indices.size();
        }
        EXPECT_LT(after, before * 3 / 4) << name << ": straights drawn with fewer triangles";
    }
}

} // namespace
