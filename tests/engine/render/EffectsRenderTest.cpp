// Particles, trails and lines drawn through GL, and a busy frame that allocates nothing in steady state.
#include "RenderFixture.h"
#include "tests/support/CountingAllocator.h"

#include "engine/render/BlurEffect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/TrailRenderer.h"

#include <cstdlib>
#include <new>

using CountingAllocator::g_Allocations;
using CountingAllocator::g_Counting;

namespace {

// Draws particles, a trail and a line over a black background and judges them by the brightness of
// chosen pixels, then counts allocations over a run of warm frames. The fixture makes a GL world
// and a camera tilted down so that the emitter lands near the middle of the view. World points are
// projected through that camera to find the pixels to sample, so a picture and its projection must
// use the same camera pose. Quality levels are set before the frame they should affect.
class Effects : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        // The skip in the base SetUp returns from the base only, so this body still runs without a
        // world and must stop here.
        if (!world) return;
        camera = Scene3d::MakeCamera({0, 2, -6}, {10, 0, 0});
        camera->SetClear(CameraClear::SolidColor);
        camera->SetBackgroundColor(Color::black());
    }
    // Runs from 0 for black to 765 for white, so the tests' limits of 30 and 600 mean nearly black
    // and nearly white.
    static int Brightness(const Rgb& p) { return p.r + p.g + p.b; }
    // A still, white emitter at `Puff`, its particles `PuffSize` m across; none emitted yet.
    static ParticleSystem* MakePuffEmitter() {
        ParticleSystemSettings smoke;
        smoke.startColor = smoke.endColor = {1, 1, 1, 1};
        smoke.startSize = smoke.endSize = PuffSize;
        smoke.speedMin = smoke.speedMax = 0;
        smoke.shapeRadius = 0;
        GameObject* go = GameObject::Create("Smoke");
        go->transform()->SetPosition(Puff);
        return go->AddComponent<ParticleSystem>(smoke);
    }
    static constexpr Vector3 Puff{0, 1, 0};
    static constexpr float PuffSize = 1.5f; // about a fifth of the view's height, 6 m away
    Camera* camera = nullptr;
};

TEST_F(Effects, SmokeShowsWhereItIsEmitted) {
    world->quality().SetLevel(2); // High: the puff at its own size, no cap of the level's
    ParticleSystem* ps = MakePuffEmitter();
    const Vector3 spot = camera->WorldToViewportPoint(Puff);
    // Viewport y grows upwards but image rows grow downwards, hence the 1 - y: a y of 0.75 gives
    // row 45 of 180.
    const int x = static_cast<int>(spot.x * Width), y = static_cast<int>((1 - spot.y) * Height);
    EXPECT_LT(Brightness(Frame().Pixel(x, y)), 30) << "nothing emitted yet";
    ps->Emit(1);
    EXPECT_GT(Brightness(Frame().Pixel(x, y)), 600) << "a soft white disc at the emitter";
    // The puff is about 36 pixels across, so 40 pixels from its centre is well past its 18-pixel
    // radius.
    EXPECT_LT(Brightness(Frame().Pixel(x + 40, y)), 30) << "and only there";
    // Whole out to its soft rim in every direction, the diagonals too.
    const float rim = PuffSize * 0.5f * 0.8f * 0.7071f;
    // Right and up together are 1.414 long, which the 0.7071 in rim cancels: 0.75 m radius * 0.8
    // gives a point 0.6 m out.
    const Vector3 diagonal = (camera->transform()->right() + camera->transform()->up()) * rim;
    EXPECT_GT(Brightness(PixelAt(*camera, Frame(), Puff + diagonal)), 60)
        << "faded, not cut off, at 0.8 of its radius";
}

TEST_F(Effects, TheQualityLevelsParticleCapShrinksAPuffNearTheCamera) {
    MakePuffEmitter()->Emit(1);
    // This is 0.375 m from the centre. Capped at 0.05 of a view about 7.5 m high, the puff is
    // about 0.19 m in radius and no longer reaches it.
    const Vector3 halfway = Puff + camera->transform()->right() * (PuffSize * 0.25f);
    QualityLevel capped;
    capped.name = "Capped";
    capped.particleScreenSize = 0.05f;
    world->quality().SetLevels({QualityLevel{}, capped});
    world->quality().SetLevel(0);
    EXPECT_GT(Brightness(PixelAt(*camera, Frame(), halfway)), 600) << "half its radius out, uncapped";
    world->quality().SetLevel(1);
    EXPECT_LT(Brightness(PixelAt(*camera, Frame(), halfway)), 30) << "held to a twentieth of the view";
    EXPECT_GT(Brightness(PixelAt(*camera, Frame(), Puff)), 600) << "still there at its centre";
}

TEST_F(Effects, TrailAndLineAreDrawnAlongTheirPoints) {
    auto* trail = GameObject::Create("Skid")->AddComponent<TrailRenderer>();
    trail->SetColors({1, 1, 1, 1}, {1, 1, 1, 1});
    trail->SetWidth(0.5f, 0.5f);
    trail->SetTime(10);
    for (float z = 0; z <= 6; z += 0.5f) {
        trail->transform()->SetPosition({-1, 0, z});
        // The trail needs a frame at each stop to pick up the new position; the 13 steps take
        // about 0.2 s, far below its 10 s lifetime.
        engine.StepFrame(1.0f / 60.0f);
    }
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{1.5f, 0.5f, 0}, {1.5f, 0.5f, 6}});
    line->SetWidth(0.3f, 0.3f);
    line->SetColors({1, 0, 0, 1}, {1, 0, 0, 1});
    const Image image = Frame();
    auto pixelAt = [&](const Vector3& p) { return PixelAt(*camera, image, p); };
    EXPECT_GT(Brightness(pixelAt({-1, 0, 3})), 600) << "the skid mark";
    EXPECT_LT(Brightness(pixelAt({0, 0, 3})), 30) << "beside it";
    const Rgb red = pixelAt({1.5f, 0.5f, 3});
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 30);
}

TEST_F(Effects, BusyFrameAllocatesNothingOnceWarm) {
    world->quality().SetLevel(2);
    Scene3d::MakeSun({45, 30, 0});
    GameObject::Create("Ground")
        ->AddComponent<MeshRenderer>(Primitives::Plane(200, 200, 8), nullptr)
        ->SetStatic(true);
    // Eight columns by five rows: the integer division i / 8 gives the row, so the last box, i =
    // 39, stands at x = 6, z = 14.
    for (int i = 0; i < 40; ++i)
        Scene3d::MakeBox("Car", {static_cast<float>(i % 8) * 2 - 8, 0.5f, static_cast<float>(i / 8) * 3 + 2},
                         Vector3::one(), {0.2f, 0.4f, 0.9f, 1});
    auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    auto* trail = GameObject::Create("Skid")->AddComponent<TrailRenderer>();
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0.1f, 0}, {0, 0.1f, 10}, {3, 0.1f, 12}});
    camera->gameObject()->AddComponent<BlurEffect>()->SetIterations(2);
    float z = 0;
    auto frame = [&] {
        z += 0.3f;
        // Wraps about every 40 frames, so the 60 counted frames also include a jump back to the
        // start.
        trail->transform()->SetPosition({0, 0, std::fmod(z, 12.0f)});
        ps->Emit(2);
        engine.StepFrame(1.0f / 60.0f);
    };
    for (int i = 0; i < 300; ++i)
        frame(); // fill the particle pool, the trail and the buffers
    g_Allocations = 0;
    g_Counting = true;
    for (int i = 0; i < 60; ++i)
        frame();
    // Counting ends before the check, so allocations by the test framework stay out of the total.
    g_Counting = false;
    EXPECT_EQ(g_Allocations, 0);
}

} // namespace
