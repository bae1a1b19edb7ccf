// Skid-mark trails: points laid as the wheel moves, fading over the trail's lifetime, then dropped;
// cleared and reused from a pool without a streak from the last place.
#include "RenderFixture.h"

#include "engine/core/Time.h"
#include "engine/render/TrailRenderer.h"

namespace {

struct Trails : ::testing::Test {
    Engine engine;
    RenderWorld& world = RenderWorld::InstallHeadless(engine);
    TrailRenderer* trail = nullptr;

    void SetUp() override {
        trail = GameObject::Create("Trail")->AddComponent<TrailRenderer>();
        trail->SetTime(2.0f);
        trail->SetMinVertexDistance(0.5f);
        trail->SetColors({0.1f, 0.1f, 0.1f, 0.8f}, {0.1f, 0.1f, 0.1f, 0.0f});
    }
    // One 0.1 s frame with the trail's object at `position`.
    void FrameAt(const Vector3& position) {
        trail->transform()->SetPosition(position);
        engine.StepFrame(0.1f);
    }
};

TEST_F(Trails, PointsAreLaidOnlyAfterMovingTheMinimumDistance) {
    FrameAt({0, 0, 0});
    FrameAt({0, 0, 0.2f}); // too close to the first point
    FrameAt({0, 0, 0.6f});
    FrameAt({0, 0, 1.2f});
    ASSERT_EQ(trail->positionCount(), 3);
    EXPECT_EQ(trail->GetPoint(1).position, Vector3(0, 0, 0.6f));
}

TEST_F(Trails, PointsFadeOverTheLifetimeAndAreThenDropped) {
    FrameAt({0, 0, 0});
    const double born = trail->GetPoint(0).birth;
    struct Case {
        double age;
        float alpha;
    };
    for (Case c : {Case{0.0, 0.8f}, Case{0.5, 0.6f}, Case{1.0, 0.4f}, Case{1.5, 0.2f}, Case{2.0, 0.0f}})
        EXPECT_NEAR(trail->ColorAt(trail->GetPoint(0), born + c.age).a, c.alpha, 1e-4f) << "age " << c.age;

    trail->SetEmitting(false); // the wheel stays put; only the fading is watched
    for (int i = 0; i < 19; ++i)
        engine.StepFrame(0.1f);
    EXPECT_EQ(trail->positionCount(), 1) << "1.9 s old: still there";
    engine.StepFrame(0.1f);
    engine.StepFrame(0.1f);
    EXPECT_EQ(trail->positionCount(), 0) << "older than its 2 s lifetime";
}

TEST_F(Trails, PausedGameTimeKeepsTheMarks) {
    FrameAt({0, 0, 0});
    engine.time().SetTimeScale(0);
    for (int i = 0; i < 50; ++i)
        engine.StepFrame(0.1f);
    EXPECT_EQ(trail->positionCount(), 1);
}

TEST_F(Trails, ClearedTrailIsReusedElsewhereWithoutAStreak) {
    for (int i = 0; i < 5; ++i)
        FrameAt({0, 0, static_cast<float>(i)});
    ASSERT_EQ(trail->positionCount(), 5);
    // Handed back to the pool: cleared and deactivated; then taken again, moved first, activated.
    trail->Clear();
    trail->gameObject()->SetActive(false);
    engine.StepFrame(0.1f);
    trail->transform()->SetPosition({50, 0, 50});
    trail->gameObject()->SetActive(true);
    FrameAt({50, 0, 50});
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->GetPoint(0).position, Vector3(50, 0, 50));
    std::vector<RibbonPoint> ribbon;
    trail->AppendRibbon(ribbon, Time::time());
    for (const RibbonPoint& p : ribbon)
        EXPECT_GT(p.position.x, 49.0f) << "nothing drawn from the old place";
}

TEST_F(Trails, OldestPointsGiveWayWhenTheTrailIsFull) {
    trail->SetMaxPoints(4);
    for (int i = 0; i < 10; ++i)
        FrameAt({0, 0, static_cast<float>(i)});
    ASSERT_EQ(trail->positionCount(), 4);
    EXPECT_EQ(trail->GetPoint(0).position.z, 6.0f);
    EXPECT_EQ(trail->GetPoint(3).position.z, 9.0f);
}

TEST(Ribbon, GroundStripLiesFlatFacingUpWithItsWidth) {
    std::vector<RenderVertex> vertices;
    std::vector<std::uint32_t> indices;
    const Color c = Color::white();
    Ribbon::Append({{{0, 0, 0}, 0.5f, c}, {{0, 0, 1}, 0.5f, c}, {{0, 0, 2}, 0.5f, c}},
                   RibbonAlignment::Ground, {0, 10, -10}, false, vertices, indices);
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_EQ(indices.size(), 12u);
    for (const RenderVertex& v : vertices) {
        EXPECT_FLOAT_EQ(v.position[1], 0.0f);
        EXPECT_FLOAT_EQ(std::fabs(v.position[0]), 0.25f);
        EXPECT_FLOAT_EQ(v.normal[1], 1.0f);
    }
    // Front faces wind clockwise from above: the face normal of every triangle points up.
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        auto at = [&](std::size_t k) {
            const float* p = vertices[indices[t + k]].position;
            return Vector3{p[0], p[1], p[2]};
        };
        EXPECT_GT(Vector3::Cross(at(1) - at(0), at(2) - at(0)).y, 0.0f);
    }
    vertices.clear();
    Ribbon::Append({{{0, 0, 0}, 0.5f, c}}, RibbonAlignment::Ground, {}, false, vertices, indices);
    EXPECT_TRUE(vertices.empty()) << "one point is no strip";
}

} // namespace
