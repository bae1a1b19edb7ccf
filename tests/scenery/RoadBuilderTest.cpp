#include "TestLayouts.h"

#include "engine/core/Log.h"
#include "scenery/RoadCrossSection.h"
#include "scenery/RoadPath.h"
#include "scenery/TrackBuilder.h"

#include <gtest/gtest.h>

using namespace TestLayouts;

TEST(RoadPath, ClosedLoopIsContinuousAcrossItsStart) {
    TrackLayout layout = RoundedRectangle(200, 120, 25);
    RoadPath path(layout);
    RoadFrame end = path.FrameAt(path.Length() - 0.01f), start = path.FrameAt(0);
    EXPECT_LT(Vector3::Distance(end.Centre, start.Centre), 0.05f);
    EXPECT_GT(Vector3::Dot(end.Forward, start.Forward), 0.999f);
    // Distances wrap both ways.
    EXPECT_LT(Vector3::Distance(path.FrameAt(-10).Centre, path.FrameAt(path.Length() - 10).Centre), 0.01f);
    // The centre line hugs the control polygon: within half a metre of every point of a 25 m corner.
    for (const TrackControlPoint& p : layout.m_ControlPoints) {
        RoadLocation at = path.Locate(p.m_Position);
        EXPECT_LT(std::fabs(at.Lateral) + std::fabs(at.Height), 0.5f);
    }
}

TEST(RoadPath, CurvatureMatchesTheTurnRadiusAndSign) {
    RoadPath path(RoundedRectangle(300, 300, 40));
    float tightest = 0;
    for (const RoadFrame& f : path.Rings())
        tightest = std::max(tightest, f.Curvature);
    // Clockwise loop: right turns, positive curvature, radius about 40 m, and straights that stay straight.
    EXPECT_NEAR(1.0f / tightest, 40.0f, 3.0f); // a little tighter mid-turn: the entry eases in
    for (const RoadFrame& f : path.Rings())
        EXPECT_GT(f.Curvature, -1e-4f);
}

TEST(RoadPath, RingsCrowdInTurnsSoNoStepTurnsMoreThanTheLimit) {
    TrackLayout layout = RoundedRectangle(200, 200, 15);
    RoadPath path(layout);
    const auto& rings = path.Rings();
    for (size_t i = 0; i < rings.size(); ++i) {
        const RoadFrame& a = rings[i];
        const RoadFrame& b = rings[(i + 1) % rings.size()];
        float gap = Vector3::Distance(a.Centre, b.Centre);
        EXPECT_LE(gap, layout.m_Road.m_SampleSpacing * 1.6f);
        EXPECT_LE(Vector3::Angle(a.Forward, b.Forward), layout.m_Road.m_MaxSampleAngle * 1.5f)
            << "ring " << i;
    }
}

TEST(RoadBuilder, RoadColliderIsWatertightAroundTheLoop) {
    TrackGeometry g = TrackBuilder::Build(RoundedRectangle(200, 120, 25));
    for (ColliderRole role : {ColliderRole::Road, ColliderRole::BrakingGround, ColliderRole::Barrier}) {
        const CollisionMesh* mesh = g.Collider(role);
        ASSERT_NE(mesh, nullptr);
        int boundary = 0;
        for (const auto& [edge, use] : Edges(mesh->Indices)) {
            // Every edge is used once each way (consistent winding) or is a side edge used once.
            EXPECT_LE(use.Forward, 1);
            EXPECT_LE(use.Backward, 1);
            if (use.Forward + use.Backward == 1) ++boundary;
        }
        // Only the long side edges are open: two per band per ring, none across the start of the loop.
        size_t bands = role == ColliderRole::Road ? 1 : 2;
        int rings = static_cast<int>(RoadPath(RoundedRectangle(200, 120, 25)).Rings().size());
        EXPECT_EQ(boundary, 2 * rings * static_cast<int>(bands));
    }
}

TEST(RoadBuilder, SurfacesFaceUpAndBarriersFaceTheRoad) {
    TrackLayout layout = RoundedRectangle(200, 120, 25);
    TrackGeometry g = TrackBuilder::Build(layout);
    for (ColliderRole role : {ColliderRole::Road, ColliderRole::BrakingGround}) {
        const CollisionMesh* mesh = g.Collider(role);
        for (size_t t = 0; t < mesh->Indices.size(); t += 3)
            ASSERT_GT(FaceNormal(mesh->Positions, mesh->Indices, t).normalized().y, 0.9f)
                << "triangle " << t / 3;
    }
    // The barrier's inner face looks towards the centre line.
    RoadPath path(layout);
    const CollisionMesh* barrier = g.Collider(ColliderRole::Barrier);
    int facingRoad = 0, facingAway = 0;
    for (size_t t = 0; t < barrier->Indices.size(); t += 3) {
        Vector3 n = FaceNormal(barrier->Positions, barrier->Indices, t).normalized();
        if (std::fabs(n.y) > 0.5f) continue; // top
        Vector3 p = barrier->Positions[barrier->Indices[t]];
        RoadLocation at = path.Locate(p);
        Vector3 towardsCentre = path.FrameAt(at.Distance).Centre - p;
        (Vector3::Dot(n, towardsCentre) > 0 ? facingRoad : facingAway)++;
    }
    EXPECT_GT(facingRoad, 0);
    EXPECT_EQ(facingRoad, facingAway); // one inner and one outer face per barrier segment
}

TEST(RoadBuilder, WidthAndBankingAreAppliedAtTheControlPoints) {
    struct Case {
        float width, banking;
    } cases[] = {{10, 0}, {14, 8}, {12, -12}};
    for (const Case& c : cases) {
        TrackLayout layout = RoundedRectangle(220, 160, 30, c.width, c.banking);
        RoadPath path(layout);
        RoadCrossSection section(path, layout.m_Road, 0.2f);
        for (int r = 0; r < section.RingCount(); r += 17) {
            int left = -1, right = -1;
            for (int col = 0; col < section.ColumnCount(); ++col)
                if (section.Columns()[static_cast<size_t>(col)].Kind == RoadCrossSection::Edge::Road)
                    (left < 0 ? left : right) = col;
            Vector3 l = section.Point(r, left), rr = section.Point(r, right);
            EXPECT_NEAR(Vector3::Distance(l, rr), c.width, 0.01f);
            // Positive banking raises the left edge by width * sin(banking).
            EXPECT_NEAR(l.y - rr.y, c.width * std::sin(c.banking * Mathf::Deg2Rad), 0.05f);
            EXPECT_NEAR(Vector3::Angle(path.Rings()[static_cast<size_t>(r)].Up, Vector3::up()),
                        std::fabs(c.banking), 0.2f);
        }
    }
}

TEST(RoadBuilder, WidthChangesAreEasedBetweenControlPoints) {
    TrackLayout layout = RoundedRectangle(220, 160, 30, 10);
    for (size_t i = 0; i < layout.m_ControlPoints.size(); i += 2)
        layout.m_ControlPoints[i].m_Width = 16;
    RoadPath path(layout);
    const auto& rings = path.Rings();
    for (size_t i = 0; i < rings.size(); ++i) {
        const RoadFrame& a = rings[i];
        const RoadFrame& b = rings[(i + 1) % rings.size()];
        EXPECT_GE(a.Width, 10 - 1e-3f);
        EXPECT_LE(a.Width, 16 + 1e-3f);
        // Edges never flare faster than one in one.
        EXPECT_LE(std::fabs(a.Width - b.Width) * 0.5f, Vector3::Distance(a.Centre, b.Centre) + 1e-3f);
    }
}

TEST(RoadBuilder, TightTurnNarrowsTheInsideVergeInsteadOfFolding) {
    TrackLayout layout = RoundedRectangle(200, 200, 14, 10);
    layout.m_Road.m_VergeWidth = 6;
    layout.m_Road.m_RunOffWidth = 8;
    LogCapture log;
    RoadPath path(layout);
    RoadCrossSection section(path, layout.m_Road, 0.2f);
    EXPECT_FALSE(section.Folds());
    // No quad of the surface turns over: every column moves forwards from ring to ring.
    for (int r = 0; r < section.RingCount(); ++r) {
        int next = (r + 1) % section.RingCount();
        const RoadFrame& f = path.Rings()[static_cast<size_t>(r)];
        for (int c = 0; c < section.ColumnCount(); ++c)
            ASSERT_GT(Vector3::Dot(section.Point(next, c) - section.Point(r, c), f.Forward), 0)
                << "ring " << r << " col " << c;
    }
    // Too tight for the asphalt itself: the build warns.
    TrackLayout hairpin = RoundedRectangle(200, 200, 5, 14);
    TrackGeometry g = TrackBuilder::Build(hairpin);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Track layout 'Test': a turn is tighter than its road and kerbs can follow"));
}

TEST(RoadBuilder, KerbsAreLowAndStriped) {
    TrackLayout layout = RoundedRectangle(200, 120, 25);
    TrackGeometry g = TrackBuilder::Build(layout);
    const MeshData* kerb = g.Mesh(SurfaceKind::Kerb);
    ASSERT_NE(kerb, nullptr);
    RoadPath path(layout);
    bool sawA = false, sawB = false;
    for (size_t i = 0; i < kerb->Positions.size(); ++i) {
        EXPECT_LE(path.Locate(kerb->Positions[i]).Height, layout.m_Road.m_KerbHeight + 0.01f);
        sawA |= kerb->Colors[i] == layout.m_Palette.m_KerbA;
        sawB |= kerb->Colors[i] == layout.m_Palette.m_KerbB;
    }
    EXPECT_TRUE(sawA && sawB);
}

TEST(RoadBuilder, RenderMeshesAreCompleteRecords) {
    TrackGeometry g = TrackBuilder::Build(RoundedRectangle(200, 120, 25));
    for (SurfaceKind kind : {SurfaceKind::Asphalt, SurfaceKind::Kerb, SurfaceKind::Verge,
                             SurfaceKind::Barrier, SurfaceKind::Ground}) {
        const MeshData* m = g.Mesh(kind);
        ASSERT_NE(m, nullptr) << static_cast<int>(kind);
        EXPECT_EQ(m->Normals.size(), m->Positions.size());
        EXPECT_EQ(m->Uvs.size(), m->Positions.size());
        EXPECT_EQ(m->Colors.size(), m->Positions.size());
        EXPECT_EQ(m->Indices.size() % 3, 0u);
        for (std::uint32_t i : m->Indices)
            ASSERT_LT(i, m->Positions.size());
    }
    EXPECT_EQ(g.Mesh(SurfaceKind::RunOff), nullptr); // no run-off asked for
}

TEST(RoadBuilder, SameLayoutBuildsTheSameNumbers) {
    TrackLayout layout = RoundedRectangle(200, 120, 25, 12, 3);
    TrackGeometry a = TrackBuilder::Build(layout), b = TrackBuilder::Build(layout);
    ASSERT_EQ(a.Colliders.size(), b.Colliders.size());
    for (size_t i = 0; i < a.Colliders.size(); ++i)
        EXPECT_EQ(a.Colliders[i].Positions, b.Colliders[i].Positions);
    EXPECT_EQ(a.RouteWaypoints, b.RouteWaypoints);
}

TEST(RoadBuilder, GroundLiesBelowTheTrackAndTheResetVolumeBelowTheGround) {
    TrackLayout layout = RoundedRectangle(200, 120, 25, 12, 10);
    layout.m_ControlPoints[3].m_Position.y = 6;
    TrackGeometry g = TrackBuilder::Build(layout);
    for (const CollisionMesh& c : g.Colliders)
        for (const Vector3& p : c.Positions)
            ASSERT_GE(p.y, g.GroundHeight - 1e-3f);
    EXPECT_NEAR(g.Ground.Centre.y + g.Ground.Size.y * 0.5f, g.GroundHeight, 1e-3f);
    const OrientedBox& reset = g.ResetVolume;
    EXPECT_LE(reset.Centre.y + reset.Size.y * 0.5f, g.GroundHeight - layout.m_Ground.m_ResetDepth + 1e-3f);
    for (int axis : {0, 2}) {
        EXPECT_LE(reset.Centre[axis] - reset.Size[axis] * 0.5f,
                  g.Ground.Centre[axis] - g.Ground.Size[axis] * 0.5f);
        EXPECT_GE(reset.Centre[axis] + reset.Size[axis] * 0.5f,
                  g.Ground.Centre[axis] + g.Ground.Size[axis] * 0.5f);
    }
}

namespace {
// Distance along the road from `from` forward to `to`, metres.
float Ahead(const RoadPath& path, float from, float to) {
    float d = to - from;
    return d - std::floor(d / path.Length()) * path.Length();
}

// Where a box's share of its zone ends along the road (it reaches half an overlap further), metres.
float FarEnd(const RoadPath& path, const SpeedZoneBox& z, float overlap) {
    return path.Locate(z.Box.Centre).Distance + (z.Box.Size.z - overlap) * 0.5f;
}
} // namespace

TEST(SpeedZones, LimitsStepDownTheBrakingRunToTheTurnSpeedAndHoldItThroughTheTurn) {
    TrackLayout layout = RoundedRectangle(400, 200, 20);
    SpeedZoneSettings& s = layout.m_SpeedZones;
    s.m_SharpTurnRadius = 60;
    s.m_CornerGrip = 5;
    s.m_MinLimitSpeed = 10;
    TrackGeometry g = TrackBuilder::Build(layout);
    ASSERT_FALSE(g.SpeedZones.empty());
    EXPECT_EQ(g.SpeedZones.back().Zone + 1, 4);
    RoadPath path(layout);
    // sqrt(5 m/s^2 * ~20 m) = 10 m/s = 36 km/h; the measured radius is a little off the drawn one.
    const float corner = 36.0f / 3.6f;
    auto nextTurn = [&](float from) { // distance to the next ring of the corner arc
        float best = 1e9f;
        for (const RoadFrame& f : path.Rings())
            if (std::fabs(f.Curvature) > 1.0f / 25) best = std::min(best, Ahead(path, from, f.Distance));
        return best;
    };
    for (size_t i = 0; i < g.SpeedZones.size(); ++i) {
        const SpeedZoneBox& z = g.SpeedZones[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(z.NeedBrake);
        RoadLocation at = path.Locate(z.Box.Centre);
        // Each box sits on the road and covers it from barrier to barrier.
        EXPECT_LT(std::fabs(at.Lateral), 0.5f);
        EXPECT_GE(z.Box.Size.x, path.FrameAt(at.Distance).Width);
        EXPECT_LE(z.Box.Size.z, s.m_MaxBoxLength + s.m_BoxOverlap);
        // A car braking at the planned rate from the box's limit at its far end reaches the turn at the
        // turn's speed.
        float toTurn = nextTurn(FarEnd(path, z, s.m_BoxOverlap));
        float reachable = std::sqrt(corner * corner + 2 * s.m_BrakingDeceleration * std::min(toTurn, 400.0f));
        EXPECT_LE(z.LimitSpeed, reachable * 3.6f + 4.0f);
        if (std::fabs(path.FrameAt(at.Distance).Curvature) > 1.0f / 25) {
            EXPECT_NEAR(z.LimitSpeed, 36.0f, 4.0f);
        }
    }
    for (size_t i = 0; i + 1 < g.SpeedZones.size(); ++i) {
        const SpeedZoneBox &a = g.SpeedZones[i], &b = g.SpeedZones[i + 1];
        if (a.Zone != b.Zone) continue;
        // Consecutive boxes of a zone overlap, so a car is always inside one of them.
        float gap = Vector3::Distance(a.Box.Centre, b.Box.Centre);
        EXPECT_LT(gap, (a.Box.Size.z + b.Box.Size.z) * 0.5f);
        // On the straight, a box longer than the shortest steps the limit by no more than the step.
        bool straight = std::fabs(path.FrameAt(path.Locate(b.Box.Centre).Distance).Curvature) < 1e-3f;
        if (straight && b.Box.Size.z > s.m_MinBoxLength + s.m_BoxOverlap + 0.5f) {
            EXPECT_LE(std::fabs(a.LimitSpeed - b.LimitSpeed), s.m_LimitStep + 0.5f) << i;
        }
    }
}

TEST(SpeedZones, ABrakingRunFromTopSpeedTakesAboutOneBoxPerLimitStep) {
    TrackLayout layout = RoundedRectangle(1200, 300, 20);
    SpeedZoneSettings& s = layout.m_SpeedZones;
    s.m_SharpTurnRadius = 60;
    s.m_CornerGrip = 5;
    s.m_ApproachSpeed = 200;
    s.m_Acceleration = 50; // every straight is long enough to reach the approach speed
    s.m_MaxBoxLength = 500;
    TrackGeometry g = TrackBuilder::Build(layout);
    RoadPath path(layout);
    ASSERT_EQ(g.SpeedZones.back().Zone + 1, 4);
    // Boxes on each braking run's straight: from 200 km/h down to ~36 in steps of 10, fewer near the
    // bottom where the shortest box already spans more than a step.
    std::vector<int> perZone(4);
    for (const SpeedZoneBox& z : g.SpeedZones)
        if (std::fabs(path.FrameAt(path.Locate(z.Box.Centre).Distance).Curvature) < 1e-3f)
            ++perZone[static_cast<size_t>(z.Zone)];
    for (int count : perZone) {
        EXPECT_GE(count, 8);
        EXPECT_LE(count, static_cast<int>((s.m_ApproachSpeed - 36) / s.m_LimitStep) + 1);
    }
}

TEST(SpeedZones, GentleLoopNeedsNone) {
    TrackLayout layout = RoundedRectangle(400, 400, 150);
    layout.m_SpeedZones.m_SharpTurnRadius = 100;
    EXPECT_TRUE(TrackBuilder::Build(layout).SpeedZones.empty());
}

TEST(StartGrid, SlotsSitOnTheRoadBehindTheLineFacingAlongIt) {
    TrackLayout layout = RoundedRectangle(300, 150, 25, 12);
    layout.m_Route.m_StartDistance = 200;
    layout.m_StartGrid.m_Slots = 8;
    TrackGeometry g = TrackBuilder::Build(layout);
    RoadPath path(layout);
    ASSERT_EQ(g.Grid.size(), 8u);
    float previous = layout.m_Route.m_StartDistance;
    for (size_t i = 0; i < g.Grid.size(); ++i) {
        RoadLocation at = path.Locate(g.Grid[i].Position);
        EXPECT_NEAR(std::fabs(at.Lateral), layout.m_StartGrid.m_LateralOffset, 0.05f);
        EXPECT_NEAR(at.Height, layout.m_StartGrid.m_SpawnHeight, 0.05f);
        EXPECT_LT(at.Distance, previous); // each slot further back than the one before
        previous = at.Distance;
        Vector3 facing = g.Grid[i].Rotation * Vector3::forward();
        EXPECT_GT(Vector3::Dot(facing, path.FrameAt(at.Distance).Forward), 0.999f);
    }
}

TEST(Route, WaypointsRunFromTheStartLineAndCloseOnIt) {
    TrackLayout layout = RoundedRectangle(300, 150, 25);
    layout.m_Route.m_StartDistance = 120;
    TrackGeometry g = TrackBuilder::Build(layout);
    RoadPath path(layout);
    ASSERT_GE(g.RouteWaypoints.size(), 5u);
    EXPECT_EQ(g.RouteWaypoints.front(), g.RouteWaypoints.back());
    EXPECT_LT(Vector3::Distance(g.RouteWaypoints.front(), path.FrameAt(120).Centre), 1e-3f);
    float chain = 0;
    for (size_t i = 0; i + 1 < g.RouteWaypoints.size(); ++i) {
        chain += Vector3::Distance(g.RouteWaypoints[i], g.RouteWaypoints[i + 1]);
        EXPECT_LT(std::fabs(path.Locate(g.RouteWaypoints[i]).Lateral), 0.05f);
    }
    EXPECT_NEAR(chain, path.Length(), path.Length() * 0.01f);
    EXPECT_LT(g.VisualWaypoints.size(), g.RouteWaypoints.size());
}

TEST(Obstacles, StandOnTheSurfaceWhereTheLayoutSays) {
    TrackLayout layout = RoundedRectangle(300, 150, 25, 12);
    layout.m_Obstacles.push_back({40, 8, {1, 0.8f, 2}, 30, "ResetDriftCollision"});
    TrackGeometry g = TrackBuilder::Build(layout);
    ASSERT_EQ(g.Obstacles.size(), 1u);
    RoadLocation at = RoadPath(layout).Locate(g.Obstacles[0].Box.Centre);
    EXPECT_NEAR(at.Distance, 40, 0.1f);
    EXPECT_NEAR(at.Lateral, 8, 0.05f);
    EXPECT_NEAR(at.Height, 0.4f, 0.05f);
    EXPECT_EQ(g.Obstacles[0].Tag, "ResetDriftCollision");
    const MeshData* mesh = g.Mesh(SurfaceKind::Obstacle);
    ASSERT_NE(mesh, nullptr);
    // Every face of the box points away from its centre.
    for (size_t t = 0; t < mesh->Indices.size(); t += 3)
        EXPECT_GT(Vector3::Dot(FaceNormal(mesh->Positions, mesh->Indices, t),
                               mesh->Positions[mesh->Indices[t]] - g.Obstacles[0].Box.Centre),
                  0);
}

TEST(TrackLayout, ReverseDirectionDrivesTheSameLoopTheOtherWay) {
    TrackLayout layout = RoundedRectangle(300, 150, 25, 12, 5);
    TrackLayout reversed = layout;
    reversed.ReverseDirection();
    RoadPath forward(layout), backward(reversed);
    EXPECT_NEAR(forward.Length(), backward.Length(), 0.01f);
    EXPECT_EQ(reversed.m_ControlPoints.front().m_Position, layout.m_ControlPoints.front().m_Position);
    RoadFrame f = forward.FrameAt(60), b = backward.FrameAt(backward.Length() - 60);
    EXPECT_LT(Vector3::Distance(f.Centre, b.Centre), 0.05f);
    EXPECT_LT(Vector3::Dot(f.Forward, b.Forward), -0.999f);
    // Banking flips sign, so the same edge stays raised.
    EXPECT_LT(Vector3::Distance(f.SurfacePoint(-5), b.SurfacePoint(5)), 0.05f);
}
