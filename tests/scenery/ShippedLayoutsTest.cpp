/*
 * Checks the track layouts stored in the default layout folder against the rules a race depends
 * on: drivable radii, no self-crossing, a usable grid, speed limits before turns, and traps clear
 * of the road. Each layout is loaded and built once, on first use, and the layout and its geometry
 * are then shared read-only by the tests, so they can run in any order. A typical test makes a
 * fresh RoadPath from the layout and uses it to turn built positions back into distance, lateral
 * offset and height, which are compared with the layout's own settings. The scene test instead
 * compares layout names with the track presets on disk.
 */
#include "engine/core/Log.h"
#include "scenery/RoadCrossSection.h"
#include "scenery/RoadPath.h"
#include "scenery/TrackBuilder.h"
#include "scenery/TrackLayoutFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

namespace {
// Half the width of a car body, for "the whole car stands on the asphalt", metres.
constexpr float CarHalfWidth = 1.0f;
// The tightest centre-line radius a car takes at walking pace with room to spare, metres.
constexpr float MinDrivableRadius = 11.0f;
// Metres. This and the barrier minimum are compared with the layout's settings, not measured on
// the built meshes.
constexpr float MaxKerbHeight = 0.08f;
constexpr float MinBarrierHeight = 1.0f;

// Keeps the layout next to the geometry built from it, so a test can compare what was asked for
// with what came out.
struct Shipped {
    TrackLayout Layout;
    TrackGeometry Geometry;
};

// The function-local static runs the loader once per process; later calls return the same vector,
// so references into it stay valid for the whole run. A layout that fails to load is reported in
// whichever test called first and is then left out of the list.
const std::vector<Shipped>& AllLayouts() {
    static const std::vector<Shipped> all = [] {
        std::vector<Shipped> out;
        for (const std::string& name : TrackLayoutFile::Names(TrackLayoutFile::DefaultFolder())) {
            std::string error;
            std::optional<TrackLayout> layout =
                TrackLayoutFile::Load(TrackLayoutFile::DefaultFolder(), name, error);
            EXPECT_TRUE(layout) << error;
            if (layout) out.push_back({*layout, TrackBuilder::Build(*layout)});
        }
        return out;
    }();
    return all;
}

// An unknown name records a failure but still returns a valid reference, to an empty static entry,
// so the caller carries on with default values and its further checks may fail as well.
const Shipped& Find(const std::string& name) {
    for (const Shipped& s : AllLayouts())
        if (s.Layout.m_Name == name) return s;
    static const Shipped none{};
    ADD_FAILURE() << "no layout " << name;
    return none;
}

// The route curve exactly as the route follows its waypoints (uniform Catmull-Rom).
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float i) {
    // Runs from p1 at i = 0 to p2 at i = 1, with p0 and p3 shaping only the tangents. At i = 0.5
    // it reduces to (9 * (p1 + p2) - p0 - p3) / 16.
    return (p1 * 2 + (p2 - p0) * i + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * (i * i) +
            (p1 * 3 - p0 - p2 * 3 + p3) * (i * i * i)) *
           0.5f;
}

// Distance from the centre line to the outer face of the barrier, on one side. The width is a
// parameter because it varies along the road, while the strips beside it come from the layout's
// settings.
float OuterExtent(const TrackLayout& l, float width) {
    const RoadSettings& r = l.m_Road;
    return width * 0.5f + r.m_KerbWidth + r.m_VergeWidth + r.m_RunOffWidth + r.m_BarrierThickness;
}
} // namespace

// Compares the two name lists in both directions, so neither a preset without a layout nor a
// leftover layout passes.
TEST(ShippedLayouts, EveryTrackPresetSceneHasALayout) {
    // A set, because several presets may name the same scene.
    std::set<std::string> scenes;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SKARNIVAL_SOURCE_DIR) /
                                                                 "assets" / "tracks")) {
        if (entry.path().extension() != ".json") continue;
        nlohmann::json preset = nlohmann::json::parse(std::ifstream(entry.path()));
        // The default "" lets JSON files without a Type be skipped, whereas a preset lacking
        // m_SceneName throws from at() and fails the test.
        if (preset.value("Type", "") == "TrackPreset")
            scenes.insert(preset.at("m_SceneName").get<std::string>());
    }
    // With no scenes found, the first loop below would check nothing and pass.
    ASSERT_FALSE(scenes.empty());
    std::vector<std::string> layouts = TrackLayoutFile::Names(TrackLayoutFile::DefaultFolder());
    for (const std::string& scene : scenes)
        EXPECT_NE(std::find(layouts.begin(), layouts.end(), scene), layouts.end())
            << "no layout for scene " << scene;
    // And no layout that no track uses.
    for (const std::string& layout : layouts)
        EXPECT_TRUE(scenes.count(layout)) << "layout " << layout << " is unused";
}

TEST(ShippedLayouts, BuildWithoutWarningsAndWithSaneRoadParts) {
    // Layouts that fail to load are missing from the list, and the loops over it would pass
    // without them; the fixed count exposes that. Change it when a layout is added or removed.
    ASSERT_EQ(AllLayouts().size(), 8u);
    for (const Shipped& s : AllLayouts()) {
        SCOPED_TRACE(s.Layout.m_Name);
        LogCapture log;
        // Built again only for its log output: the shared geometry may have been built before this
        // capture existed. The result is dropped.
        TrackBuilder::Build(s.Layout);
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
        EXPECT_LE(s.Layout.m_Road.m_KerbHeight, MaxKerbHeight);
        EXPECT_GE(s.Layout.m_Road.m_BarrierHeight, MinBarrierHeight);
        EXPECT_EQ(s.Layout.m_Road.m_BarrierTag, "ResetDriftCollision");
        RoadPath path(s.Layout);
        // A perfectly straight ring has curvature 0, which gives an infinite radius in floating
        // point and passes.
        for (const RoadFrame& f : path.Rings())
            ASSERT_GT(1.0f / std::fabs(f.Curvature), MinDrivableRadius) << "at " << f.Distance;
    }
}

// Compares pairs of rings that are far apart along the road and requires their full
// cross-sections, barriers included, not to touch on the map.
TEST(ShippedLayouts, RoadNeverRunsIntoAnotherPartOfItself) {
    for (const Shipped& s : AllLayouts()) {
        SCOPED_TRACE(s.Layout.m_Name);
        RoadPath path(s.Layout);
        const auto& rings = path.Rings();
        const float length = path.Length();
        // Even rings are paired with later odd ones, which costs about a quarter of all pairs
        // while each ring still takes part.
        for (size_t i = 0; i < rings.size(); i += 2)
            for (size_t j = i + 1; j < rings.size(); j += 2) {
                float along = std::fabs(rings[i].Distance - rings[j].Distance);
                // Takes the shorter way round the loop: on a 1000 m lap, rings at 10 m and 990 m
                // are 20 m apart, not 980 m.
                along = std::min(along, length - along);
                // The sum of both half cross-sections: centres closer than this mean the outer
                // faces of the barriers meet.
                float need = OuterExtent(s.Layout, rings[i].Width) + OuterExtent(s.Layout, rings[j].Width);
                if (along < need * 2) continue; // neighbours along the road
                Vector3 d = rings[i].Centre - rings[j].Centre;
                // Height is ignored, so a road passing over itself on a bridge would fail too.
                ASSERT_GT(std::sqrt(d.x * d.x + d.z * d.z), need)
                    << "at " << rings[i].Distance << " and " << rings[j].Distance;
            }
    }
}

TEST(ShippedLayouts, RouteFollowsTheCentreLineRoundTheWholeLap) {
    for (const Shipped& s : AllLayouts()) {
        SCOPED_TRACE(s.Layout.m_Name);
        RoadPath path(s.Layout);
        // The driving route and the sparser visual one must meet the same rules.
        for (const std::vector<Vector3>* route : {&s.Geometry.RouteWaypoints, &s.Geometry.VisualWaypoints}) {
            const std::vector<Vector3>& w = *route;
            ASSERT_GE(w.size(), 5u);
            EXPECT_EQ(w.front(), w.back());
            float chain = 0;
            const size_t n = w.size();
            for (size_t i = 0; i + 1 < n; ++i) {
                // Sums the straight chords. The total must come within 1% of the lap length, which
                // catches a route that skips part of the loop even when each point lies on the
                // centre line.
                chain += Vector3::Distance(w[i], w[i + 1]);
                RoadLocation at = path.Locate(w[i]);
                EXPECT_LT(std::fabs(at.Lateral), 0.05f);
                EXPECT_LT(std::fabs(at.Height), 0.05f);
                // Between waypoints the route's curve stays well inside the asphalt.
                Vector3 mid = CatmullRom(w[(i + n - 1) % n], w[i], w[i + 1], w[(i + 2) % n], 0.5f);
                // The curve can bulge between two correct waypoints, so its midpoint is checked as
                // well. A quarter of the width is half the way to the edge: 3 m on a 12 m road. At
                // the seam the list's equal first and last points make the outer control point
                // repeat an end of the segment.
                RoadLocation m = path.Locate(mid);
                EXPECT_LT(std::fabs(m.Lateral), path.FrameAt(m.Distance).Width * 0.25f)
                    << "after waypoint " << i;
            }
            EXPECT_NEAR(chain, path.Length(), path.Length() * 0.01f);
        }
        EXPECT_LT(Vector3::Distance(s.Geometry.RouteWaypoints.front(),
                                    path.FrameAt(s.Layout.m_Route.m_StartDistance).Centre),
                  0.01f);
    }
}

TEST(ShippedLayouts, GridHasRoomForEightCarsOnAFlatStraightBehindTheLine) {
    for (const Shipped& s : AllLayouts()) {
        SCOPED_TRACE(s.Layout.m_Name);
        RoadPath path(s.Layout);
        const auto& grid = s.Geometry.Grid;
        ASSERT_GE(grid.size(), 8u);
        for (size_t i = 0; i < grid.size(); ++i) {
            RoadLocation at = path.Locate(grid[i].Position);
            RoadFrame f = path.FrameAt(at.Distance);
            // The lateral offset is that of the car's middle, so half a car is added before
            // comparing with the road's edge.
            EXPECT_LE(std::fabs(at.Lateral) + CarHalfWidth, f.Width * 0.5f) << "slot " << i;
            EXPECT_NEAR(at.Height, s.Layout.m_StartGrid.m_SpawnHeight, 0.05f);
            EXPECT_GT(Vector3::Dot(grid[i].Rotation * Vector3::forward(), f.Forward), 0.999f);
            // Less than 1/300 per metre means a radius above 300 m, which counts as straight here.
            EXPECT_LT(std::fabs(f.Curvature), 1.0f / 300) << "slot " << i << " is in a turn";
            EXPECT_LT(std::fabs(f.Banking), 1.0f);
            float behind = s.Layout.m_Route.m_StartDistance - at.Distance;
            // Wraps the gap into one lap, for grids that reach back across distance 0. With the
            // line at 5 m, a slot at 990 m and a 1000 m lap, -985 becomes 15 m behind.
            behind -= std::floor(behind / path.Length()) * path.Length();
            EXPECT_GT(behind, 0);
            EXPECT_LT(behind, 100);
            // Compares with earlier slots only, so each pair is tested once.
            for (size_t j = 0; j < i; ++j)
                EXPECT_GT(Vector3::Distance(grid[i].Position, grid[j].Position), 4.5f);
        }
    }
}

TEST(ShippedLayouts, GroundAndResetVolumeCoverTheWholeMap) {
    for (const Shipped& s : AllLayouts()) {
        SCOPED_TRACE(s.Layout.m_Name);
        const TrackGeometry& g = s.Geometry;
        const OrientedBox& ground = g.Ground;
        const OrientedBox& reset = g.ResetVolume;
        // Axes 0 and 2 are x and z. The boxes must nest strictly: track bounds inside the ground,
        // ground inside the reset volume, so a car leaving the ground's edge falls into the reset
        // volume.
        for (int axis : {0, 2}) {
            EXPECT_LT(ground.Centre[axis] - ground.Size[axis] * 0.5f, g.BoundsMin[axis]);
            EXPECT_GT(ground.Centre[axis] + ground.Size[axis] * 0.5f, g.BoundsMax[axis]);
            EXPECT_LT(reset.Centre[axis] - reset.Size[axis] * 0.5f,
                      ground.Centre[axis] - ground.Size[axis] * 0.5f);
            EXPECT_GT(reset.Centre[axis] + reset.Size[axis] * 0.5f,
                      ground.Centre[axis] + ground.Size[axis] * 0.5f);
        }
        // The reset volume's top stays under the ground, otherwise cars resting on the ground
        // would be inside it.
        EXPECT_LT(reset.Centre.y + reset.Size.y * 0.5f, g.GroundHeight);
        for (const CollisionMesh& c : g.Colliders)
            for (const Vector3& p : c.Positions)
                ASSERT_GE(p.y, g.GroundHeight);
    }
}

// A computer driver's zone as it drives: the last box it entered, until it leaves that one.
class ZoneTracker {
public:
    // Keeps a reference and later points into the vector, so the boxes must outlive the tracker
    // and must not be reallocated. The point starts outside every box.
    explicit ZoneTracker(const std::vector<SpeedZoneBox>& boxes) : m_Boxes(boxes), m_Inside(boxes.size()) {}
    // Acts on changes between calls, so it must be fed successive points of a drive. When
    // overlapping boxes A and B are crossed in order, entering B replaces A, and leaving A
    // afterwards changes nothing. Leaving the current box gives null even if another box still
    // contains the point. If two are entered in one call, the later index wins.
    void MoveTo(const Vector3& point) {
        for (size_t i = 0; i < m_Boxes.size(); ++i) {
            bool inside = m_Boxes[i].Box.Contains(point);
            if (inside && !m_Inside[i]) m_Current = &m_Boxes[i];
            if (!inside && m_Inside[i] && m_Current == &m_Boxes[i]) m_Current = nullptr;
            // Stored last, because both tests above need the state from the previous call.
            m_Inside[i] = inside;
        }
    }
    const SpeedZoneBox* Current() const { return m_Current; }

private:
    const std::vector<SpeedZoneBox>& m_Boxes;
    // Per box, whether the previous point was inside.
    std::vector<bool> m_Inside;
    const SpeedZoneBox* m_Current = nullptr;
};

TEST(ShippedLayouts, SpeedZonesHoldACarOnAnyLineThroughEveryTightTurn) {
    for (const Shipped& s : AllLayouts()) {
        SCOPED_TRACE(s.Layout.m_Name);
        RoadPath path(s.Layout);
        const SpeedZoneSettings& z = s.Layout.m_SpeedZones;
        for (const SpeedZoneBox& box : s.Geometry.SpeedZones) {
            EXPECT_GE(box.LimitSpeed, z.m_MinLimitSpeed);
            EXPECT_LT(box.LimitSpeed, z.m_ApproachSpeed);
            EXPECT_LT(std::fabs(path.Locate(box.Box.Centre).Lateral), 0.5f);
        }
        // Along the middle and near both edges, from the second lap on: wherever the road is tighter
        // than 40 m the car is under a limit no higher than the turn allows there.
        for (float side : {-0.8f, 0.0f, 0.8f}) {
            // A new tracker for each line, so no zone carries over from the line driven before.
            ZoneTracker tracker(s.Geometry.SpeedZones);
            // The first lap only brings the tracker into the state of a car already racing, which
            // matters for a box lying across the start. Checks begin on the second lap; FrameAt
            // wraps the distance. The 0.5 m step sets how finely entries and exits are seen.
            for (float d = 0; d < 2 * path.Length(); d += 0.5f) {
                RoadFrame f = path.FrameAt(d);
                // 0.8 of the half width: 4.8 m from the centre on a 12 m road. The point is lifted
                // half a metre along the road's normal, so it tilts with the banking.
                tracker.MoveTo(f.SurfacePoint(side * f.Width * 0.5f) + f.Up * 0.5f);
                float k = std::fabs(f.Curvature);
                if (d < path.Length() || k < 1.0f / 40) continue;
                const SpeedZoneBox* current = tracker.Current();
                ASSERT_NE(current, nullptr) << "no zone at " << f.Distance << " side " << side;
                // Cornering speed v = sqrt(grip * radius), converted from m/s to km/h. A grip of 5
                // m/s^2 on a 20 m radius gives 10 m/s, or 36 km/h. The floor is needed because no
                // box goes below the minimum limit, however tight the turn.
                float turn = std::max(z.m_MinLimitSpeed, std::sqrt(z.m_CornerGrip / k) * 3.6f);
                // One limit step of slack on top of the turn's speed.
                ASSERT_LE(current->LimitSpeed, turn + z.m_LimitStep)
                    << "at " << f.Distance << " side " << side;
            }
        }
    }
}

// A box that stretched across to a neighbouring straight would impose its limit on cars there, so
// points of the road far from the box along the lap must lie outside it.
TEST(ShippedLayouts, SpeedZoneBoxesKeepToTheirOwnStretchOfRoad) {
    for (const Shipped& s : AllLayouts()) {
        SCOPED_TRACE(s.Layout.m_Name);
        RoadPath path(s.Layout);
        const float length = path.Length();
        for (const SpeedZoneBox& box : s.Geometry.SpeedZones) {
            float own = path.Locate(box.Box.Centre).Distance;
            for (const RoadFrame& f : path.Rings()) {
                float along = std::fabs(f.Distance - own);
                along = std::min(along, length - along);
                // Skips the box's own surroundings, measured the shorter way round: a 40 m box
                // ignores everything within 70 m of its centre.
                if (along < box.Box.Size.z * 1.5f + 10) continue;
                for (float side : {-0.5f, 0.0f, 0.5f})
                    ASSERT_FALSE(box.Box.Contains(f.SurfacePoint(side * f.Width) + f.Up * 0.5f))
                        << "box at " << own << " reaches the road at " << f.Distance;
            }
        }
    }
}

TEST(ShippedLayouts, ObstaclesStayOffTheAsphalt) {
    for (const Shipped& s : AllLayouts()) {
        SCOPED_TRACE(s.Layout.m_Name);
        RoadPath path(s.Layout);
        for (const ObstacleBox& o : s.Geometry.Obstacles) {
            RoadLocation at = path.Locate(o.Box.Centre);
            // Half the diagonal of the footprint, so the check holds whatever way the box is
            // turned: a 3 by 4 m base reaches 2.5 m.
            float reach = 0.5f * std::sqrt(o.Box.Size.x * o.Box.Size.x + o.Box.Size.z * o.Box.Size.z);
            EXPECT_GT(std::fabs(at.Lateral) - reach,
                      path.FrameAt(at.Distance).Width * 0.5f + s.Layout.m_Road.m_KerbWidth);
            // OuterExtent less the barrier's thickness is the barrier's inner face, so obstacles
            // must fit between kerb and barrier.
            EXPECT_LT(std::fabs(at.Lateral) + reach, OuterExtent(s.Layout, path.FrameAt(at.Distance).Width) -
                                                         s.Layout.m_Road.m_BarrierThickness);
            EXPECT_EQ(o.Tag, "ResetDriftCollision");
        }
    }
}

TEST(ShippedLayouts, TrapVolumesLieOnGroundBelowTheRoadAndNeverReachIt) {
    for (const Shipped& s : AllLayouts()) {
        SCOPED_TRACE(s.Layout.m_Name);
        const TrackGeometry& g = s.Geometry;
        RoadPath path(s.Layout);
        // Sampling the cross-section's columns covers the strips beside the asphalt too, not just
        // the lane.
        RoadCrossSection section(path, s.Layout.m_Road, s.Layout.m_Ground.m_Clearance);
        // A car anywhere on the drivable surface, from its wheels to its roof, is outside them all.
        for (int ring = 0; ring < section.RingCount(); ++ring)
            for (int column = 0; column < section.ColumnCount(); ++column)
                for (float up : {0.0f, 0.7f, 1.5f})
                    for (const OrientedBox& trap : g.TrapVolumes)
                        ASSERT_FALSE(trap.Contains(section.Point(ring, column) + Vector3::up() * up))
                            << "ring " << ring << " column " << column;
        // A car resting on the ground inside one is inside it.
        for (const OrientedBox& trap : g.TrapVolumes)
            EXPECT_TRUE(trap.Contains({trap.Centre.x, g.GroundHeight + 0.3f, trap.Centre.z}));
    }
    // Flat tracks sit just above their ground: nothing traps a car there.
    for (const char* flat : {"Downtown", "Port", "RaceTrack", "ParkingLot"})
        EXPECT_TRUE(Find(flat).Geometry.TrapVolumes.empty()) << flat;
    // The oval's infield lies 3 m below its straights: its middle and the ground under the banked
    // turn's outer half are covered.
    const Shipped& oval = Find("NascarTrack");
    RoadPath path(oval.Layout);
    // Only x and z of the point count; its height is replaced by that of a car resting on the
    // ground.
    auto covered = [&](const Vector3& p) {
        for (const OrientedBox& trap : oval.Geometry.TrapVolumes)
            if (trap.Contains({p.x, oval.Geometry.GroundHeight + 0.3f, p.z})) return true;
        return false;
    };
    // The start line stands for a straight; the loop below picks the ring with the greatest
    // absolute curvature as the turn.
    RoadFrame straight = path.FrameAt(oval.Layout.m_Route.m_StartDistance), turn;
    for (const RoadFrame& f : path.Rings())
        if (std::fabs(f.Curvature) > std::fabs(turn.Curvature)) turn = f;
    float inside = turn.Curvature > 0 ? 1.0f : -1.0f; // right turns: the infield is on the right
    EXPECT_TRUE(covered(straight.SurfacePoint(inside * 40)));
    // The negated side gives the outer edge of the turn, the one raised by the banking.
    EXPECT_TRUE(covered(turn.SurfacePoint(-inside * turn.Width * 0.5f)));
}

TEST(ShippedLayouts, EachLayoutHasItsCharacter) {
    struct Case {
        const char* name;
        float minLength, maxLength; // metres
        float minBanking;           // largest banking at least this, degrees
        float minClimb;             // height range of the centre line at least this, metres
        float maxTightest;          // tightest radius at most this, metres
        // Checked both ways: true needs at least one obstacle, false needs none.
        bool obstacles;
    } cases[] = {
        {"Downtown", 1200, 1800, 0, 0, 25, false},
        {"NascarTrack", 1600, 2000, 10, 0, 140, false},
        {"Ocean", 2400, 3600, 0, 5, 80, false},
        {"Port", 1400, 2200, 0, 0, 16, true},
        {"RaceTrack", 2300, 3200, 0, 0, 22, false},
        {"SplineTrack", 2000, 3000, 3, 0, 200, false},
        {"SplineTrackReverse", 2000, 3000, 3, 0, 200, false},
        {"ParkingLot", 550, 800, 0, 0, 35, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Shipped& s = Find(c.name);
        RoadPath path(s.Layout);
        float banking = 0, lo = 1e9f, hi = -1e9f, tightest = 1e9f;
        for (const RoadFrame& f : path.Rings()) {
            banking = std::max(banking, std::fabs(f.Banking));
            lo = std::min(lo, f.Centre.y), hi = std::max(hi, f.Centre.y);
            // The clamp turns a straight into a radius of 1,000,000 m instead of dividing by zero.
            // Together with MinDrivableRadius this brackets the tightest turn, for instance
            // between 11 and 16 m for Port.
            tightest = std::min(tightest, 1.0f / std::max(std::fabs(f.Curvature), 1e-6f));
        }
        EXPECT_GE(path.Length(), c.minLength);
        EXPECT_LE(path.Length(), c.maxLength);
        EXPECT_GE(banking, c.minBanking);
        EXPECT_GE(hi - lo, c.minClimb);
        EXPECT_LE(tightest, c.maxTightest);
        EXPECT_EQ(!s.Geometry.Obstacles.empty(), c.obstacles);
    }
}

TEST(ShippedLayouts, ReverseSplineStartsOnTheSameLineFacingBack) {
    const Shipped& forward = Find("SplineTrack");
    const Shipped& reverse = Find("SplineTrackReverse");
    EXPECT_NEAR(forward.Geometry.CentreLineLength, reverse.Geometry.CentreLineLength, 0.5f);
    EXPECT_LT(Vector3::Distance(forward.Geometry.RouteWaypoints[0], reverse.Geometry.RouteWaypoints[0]),
              0.5f);
    Vector3 ahead = forward.Geometry.RouteWaypoints[1] - forward.Geometry.RouteWaypoints[0];
    Vector3 back = reverse.Geometry.RouteWaypoints[1] - reverse.Geometry.RouteWaypoints[0];
    // Normalised, since the two first segments may differ in length. Below -0.99 means opposite to
    // within about 8 degrees.
    EXPECT_LT(Vector3::Dot(ahead.normalized(), back.normalized()), -0.99f);
}
