// CPU particles: Emit(n), the cap, motion along the preset's cone, ageing out, and the shipped presets.
#include "RenderFixture.h"

#include "engine/render/ParticleSystem.h"

#include "engine/storage/AssetFile.h"

namespace {

struct Particles : ::testing::Test {
    Engine engine;
    RenderWorld& world = RenderWorld::InstallHeadless(engine);

    ParticleSystem* Make(const ParticleSystemSettings& settings) {
        return GameObject::Create("Particles")->AddComponent<ParticleSystem>(settings);
    }
};

TEST_F(Particles, EmitAddsExactlyNUpToTheCap) {
    ParticleSystemSettings s;
    s.maxParticles = 10;
    ParticleSystem* ps = Make(s);
    ps->Emit(1);
    EXPECT_EQ(ps->particleCount(), 1);
    ps->Emit(4);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 10) << "extra emissions are dropped";
    ps->Emit(0);
    ps->Emit(-3);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, ParticlesLeaveAlongTheConeAndStayInWorldSpace) {
    ParticleSystemSettings s;
    s.direction = {0, 0, -1}; // backwards, like an exhaust
    s.coneAngle = 10;
    s.drag = 0;
    s.shapeRadius = 0;
    s.lifetimeMin = s.lifetimeMax = 10;
    ParticleSystem* ps = Make(s);
    ps->transform()->SetPositionAndRotation({5, 1, 0}, Quaternion::Euler(0, 90, 0)); // facing +X: back is -X
    ps->Emit(50);
    for (const auto& p : ps->particles())
        EXPECT_LT(Vector3::Angle(p.velocity, Vector3::left()), 10.01f);
    engine.StepFrame(0.1f);
    ps->transform()->SetPosition({100, 0, 0}); // the emitter leaves; its smoke does not follow
    engine.StepFrame(0.1f);
    for (const auto& p : ps->particles())
        EXPECT_LT(p.position.x, 5.0f);
}

TEST_F(Particles, ParticlesGrowFadeAndDieAtTheirLifetime) {
    ParticleSystemSettings s;
    s.lifetimeMin = s.lifetimeMax = 1.0f;
    s.startSize = 1;
    s.endSize = 3;
    s.startColor = {1, 1, 1, 1};
    s.endColor = {1, 1, 1, 0};
    ParticleSystem* ps = Make(s);
    ps->Emit(3);
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 3);
    EXPECT_NEAR(ps->SizeOf(ps->particles()[0]), 2.0f, 1e-4f);
    EXPECT_NEAR(ps->ColorOf(ps->particles()[0]).a, 0.5f, 1e-4f);
    ps->Simulate(0.49f);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Simulate(0.02f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, BoundsFollowTheParticlesForVisibility) {
    Scene3d::MakeCamera(Vector3::zero());
    ParticleSystemSettings s;
    s.direction = {0, 1, 0};
    s.coneAngle = 0;
    s.speedMin = s.speedMax = 10;
    s.drag = 0;
    s.lifetimeMin = s.lifetimeMax = 100;
    ParticleSystem* ps = Make(s);
    ps->transform()->SetPosition({0, 0, -5}); // behind the camera
    ps->Emit(1);
    EXPECT_FALSE(ps->isVisible());
    ps->transform()->SetPosition({0, 0, 10});
    ps->Emit(1);
    EXPECT_TRUE(ps->isVisible()) << "one particle in front is enough";
}

TEST_F(Particles, CameraSeesParticlesWithinTheScreenCapAndFadedNearTheLens) {
    ParticleSystemSettings s;
    s.startSize = s.endSize = 2;
    s.startColor = s.endColor = {1, 1, 1, 0.8f};
    s.maxScreenSize = 0.25f;
    s.cameraFadeNear = 1;
    s.cameraFadeFar = 3;
    ParticleSystem* ps = Make(s);
    ps->Emit(1);
    const ParticleSystem::Particle& p = ps->particles()[0];
    constexpr float ViewHeightPerDepth = 1.0f; // a view 1 m tall per m of depth
    constexpr float NoLevelCap = 1.0f;
    struct Case {
        float depth, levelCap;
        bool drawn;
        float size, alpha;
    } cases[] = {
        {-2, NoLevelCap, false, 0, 0},     // behind the camera
        {0, NoLevelCap, false, 0, 0},      // in its plane
        {1, NoLevelCap, false, 0, 0},      // at the fade's near end: wholly faded
        {2, NoLevelCap, true, 0.5f, 0.4f}, // half faded, and held to a quarter of the view's 2 m height
        {3, NoLevelCap, true, 0.75f, 0.8f},
        {20, NoLevelCap, true, 2, 0.8f}, // far: its own size, a tenth of the view
        {2, 0.5f, true, 0.5f, 0.4f},     // a level's looser cap leaves the effect's own
        {3, 0.1f, true, 0.3f, 0.8f},     // a level's tighter cap holds it to a tenth of the view
        {10, 0.1f, true, 1, 0.8f},       // ... also where the effect's cap no longer bites
        {30, 0.1f, true, 2, 0.8f},       // far enough: its own size again
    };
    for (const Case& c : cases) {
        const auto look = ps->LookFrom(p, c.depth, ViewHeightPerDepth, c.levelCap);
        ASSERT_EQ(look.has_value(), c.drawn) << "depth " << c.depth << ", level cap " << c.levelCap;
        if (!look) continue;
        EXPECT_NEAR(look->size, c.size, 1e-5f) << "depth " << c.depth << ", level cap " << c.levelCap;
        EXPECT_NEAR(look->color.a, c.alpha, 1e-5f) << "depth " << c.depth << ", level cap " << c.levelCap;
    }
    s.cameraFadeFar = s.cameraFadeNear; // no fade: whole right past its near end
    ps->SetSettings(s);
    ASSERT_TRUE(ps->LookFrom(p, 1.01f, ViewHeightPerDepth, NoLevelCap));
    EXPECT_NEAR(ps->LookFrom(p, 1.01f, ViewHeightPerDepth, NoLevelCap)->color.a, 0.8f, 1e-5f);
}

TEST(ParticlePresets, ShippedPresetsCoverEverySurfaceAndTheExhaust) {
    AssetFile file(std::string(SKARNIVAL_SOURCE_DIR) + "/engine/render/presets/ParticlePresets.json");
    auto presets = ParticleSystemSettings::PresetsFromJson(file.Reader());
    for (const char* name : {"Smoke", "Dust", "Splash", "ExhaustFlame"}) {
        ASSERT_TRUE(presets.count(name)) << name;
        const ParticleSystemSettings& p = presets.at(name);
        EXPECT_GT(p.maxParticles, 0) << name;
        EXPECT_LE(p.lifetimeMin, p.lifetimeMax) << name;
        EXPECT_LT(p.endColor.a, p.startColor.a) << name << " fades out";
    }
    for (const char* name : {"Smoke", "Dust", "Splash"}) {
        const ParticleSystemSettings& p = presets.at(name);
        EXPECT_LT(p.maxScreenSize, 0.5f) << name << " never fills the screen";
        EXPECT_LT(p.cameraFadeNear, p.cameraFadeFar) << name << " fades out at the lens";
    }
    EXPECT_TRUE(presets.at("ExhaustFlame").additive);
    EXPECT_GT(presets.at("Splash").gravity, 0.0f) << "water falls back";
}

TEST(ParticlePresets, MissingFieldsKeepTheirDefaults) {
    auto s = ParticleSystemSettings::FromJson(
        AssetFile(R"({"MaxParticles": 7, "StartColor": [1, 0, 0], "MaxScreenSize": 0.3,
                      "CameraFadeNear": 1.5, "CameraFadeFar": 4})",
                  AssetSource{"Smoke.json", ""})
            .Reader());
    EXPECT_EQ(s.maxParticles, 7);
    EXPECT_FLOAT_EQ(s.maxScreenSize, 0.3f);
    EXPECT_FLOAT_EQ(s.cameraFadeNear, 1.5f);
    EXPECT_FLOAT_EQ(s.cameraFadeFar, 4.0f);
    EXPECT_EQ(s.startColor, Color(1, 0, 0, 1));
    EXPECT_EQ(s.endSize, ParticleSystemSettings{}.endSize);
}

} // namespace
