// The race's effects controller: particles per surface, the skid-trail pool, and the collision-sound pool
// with its limits (one sound per car per quiet period, at most MaxAudioSources at once).
#include "EffectsFixture.h"

#include "balance/SoundSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/TrailRenderer.h"
#include "vehicle/FXController.h"
#include "vehicle/effects/RaceEffects.h"

#include <string>

namespace {

constexpr int RoadLayer = 8, GroundLayer = 9, BarrierLayer = 10, WaterLayer = 4, UnlistedLayer = 5;

class FXControllerTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        const auto settings = RaceEffectsSettings::Load();
        ASSERT_TRUE(settings);
        fx = RaceEffects::Create(*settings);
        ASSERT_EQ(FXController::Instance(), fx);
    }
    AudioSource* Source(int index) const {
        return fx->SoundsHolder->GetChild(index)->GetComponent<AudioSource>();
    }
    FXController* fx = nullptr;
};

TEST_F(FXControllerTest, EachSurfaceHasItsOneParticleSystem) {
    EXPECT_EQ(fx->GetParticles(GroundLayer), fx->GetGroundParticles());
    EXPECT_EQ(fx->GetParticles(WaterLayer), fx->GetWaterParticles());
    EXPECT_EQ(fx->GetParticles(RoadLayer), fx->GetAspahaltParticles());
    EXPECT_EQ(fx->GetParticles(UnlistedLayer), fx->GetAspahaltParticles());
    EXPECT_TRUE(fx->IsInWater(WaterLayer));
    EXPECT_TRUE(fx->IsInWater(WaterLayer + 32)); // masks read the layer mod 32
    EXPECT_FALSE(fx->IsInWater(RoadLayer));
}

TEST_F(FXControllerTest, TrailsArePooledAndNoneIsLaidOnWater) {
    EXPECT_EQ(fx->GetTrail({0, 0, 0}, WaterLayer), nullptr);

    Transform* first = fx->GetTrail({1, 0, 2}, RoadLayer);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Vector3::Approximately(first->position(), {1, 0, 2}));
    // A wheel carries it while it skids, then hands it back over water: it still fades and returns.
    GameObject* wheel = GameObject::Create("Wheel");
    first->SetParent(wheel->transform(), true);
    wheel->transform()->SetPosition({5, 0, 5});
    Run(0.5f);
    const Vector3 left = first->position();
    fx->SetFreeTrail(first, WaterLayer);
    EXPECT_EQ(first->parent(), fx->TrailsHolder.Get());
    wheel->transform()->SetPosition({50, 0, 50});
    EXPECT_TRUE(Vector3::Approximately(first->position(), left)); // stays on the road

    // While it fades the pool is empty: another skid gets a new trail.
    Transform* second = fx->GetTrail({3, 0, 3}, RoadLayer);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(fx->FreeTrailCount(), 0);

    const float lifetime = first->GetComponent<TrailRenderer>()->time();
    Run(lifetime - 0.2f);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    Run(0.4f);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->GetComponent<TrailRenderer>()->positionCount(), 0);
    EXPECT_EQ(fx->FreeTrailCount(), 1);

    Transform* reused = fx->GetTrail({-7, 0, 9}, GroundLayer);
    EXPECT_EQ(reused, first);
    EXPECT_TRUE(reused->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Vector3::Approximately(reused->position(), {-7, 0, 9}));
    EXPECT_EQ(fx->FreeTrailCount(), 0);
}

TEST_F(FXControllerTest, ACollisionSoundTakesTheSurfacesClipAtAVolumeFromTheImpactSpeed) {
    const float fullAt = B::SoundSettings().CollisionSoundMultiplier(); // m/s heard at full volume
    struct Case {
        int layer;
        float speed; // m/s
        const char* clip;
        float volume;
    } cases[] = {
        {BarrierLayer, fullAt / 2, "CollisionBarrier", 0.5f},
        {GroundLayer, fullAt / 4, "CollisionSoft", 0.25f},
        {RoadLayer, fullAt * 2, "CollisionHard", 1.0f}, // limited to 1
        {0, fullAt / 10, "CollisionHard", 0.1f},
    };
    for (const Case& c : cases) {
        CarController* car = MakeCar();
        fx->PlayCollisionSound(*car, c.layer, {2, 1, 3}, c.speed);
        ASSERT_EQ(fx->SourceCount(), 1) << c.clip; // the one source is reused for every case
        AudioSource* source = Source(0);
        ASSERT_TRUE(source->clip()) << c.clip;
        EXPECT_EQ(source->clip()->name(), c.clip);
        EXPECT_FLOAT_EQ(source->volume(), c.volume) << c.clip;
        EXPECT_TRUE(source->isPlaying());
        EXPECT_TRUE(Vector3::Approximately(source->transform()->position(), {2, 1, 3}));
        Run(source->clip()->length() + 0.1f); // the clip ends and the source is free again
        EXPECT_EQ(fx->FreeAudioSourceCount(), 1) << c.clip;
    }
}

TEST_F(FXControllerTest, ALayerWithoutASoundStillTakesASourceAndFreesItAtOnce) {
    CarController* car = MakeCar();
    fx->PlayCollisionSound(*car, UnlistedLayer, {}, 30);
    EXPECT_EQ(fx->SourceCount(), 1);
    EXPECT_FALSE(Source(0)->clip());
    EXPECT_EQ(fx->FreeAudioSourceCount(), 1);
    EXPECT_TRUE(fx->InQuietPeriod(*car));
}

TEST_F(FXControllerTest, ACarMakesOneCollisionSoundPerQuietPeriodAndOtherCarsAreNotHeldBack) {
    CarController* a = MakeCar({-3, 0, 0});
    CarController* b = MakeCar({3, 0, 0});
    // Sources in use: made ones that are not back in the free queue.
    auto busy = [this] { return fx->SourceCount() - fx->FreeAudioSourceCount(); };
    fx->PlayCollisionSound(*a, BarrierLayer, {}, 20);
    fx->PlayCollisionSound(*a, BarrierLayer, {}, 20); // the same car at once: silent
    fx->PlayCollisionSound(*b, BarrierLayer, {}, 20); // another car at the same time: heard
    EXPECT_EQ(busy(), 2);

    Run(0.9f); // both clips are over, both cars still quiet
    EXPECT_EQ(busy(), 0);
    fx->PlayCollisionSound(*a, BarrierLayer, {}, 20);
    EXPECT_EQ(busy(), 0);

    Run(0.2f); // past the second
    EXPECT_FALSE(fx->InQuietPeriod(*a));
    fx->PlayCollisionSound(*a, BarrierLayer, {}, 20);
    EXPECT_EQ(busy(), 1);
    EXPECT_EQ(fx->SourceCount(), 2); // from the pool, not a new one
}

TEST_F(FXControllerTest, TheEleventhSimultaneousSoundIsDroppedWithAWarning) {
    ASSERT_EQ(fx->MaxAudioSources, 10);
    std::vector<CarController*> cars;
    for (int i = 0; i < 11; ++i)
        cars.push_back(MakeCar({static_cast<float>(i - 5), 0, 0}));
    LogCapture log;
    for (CarController* car : cars)
        fx->PlayCollisionSound(*car, BarrierLayer, {}, 30);
    EXPECT_EQ(fx->SourceCount(), 10);
    EXPECT_EQ(fx->SoundsHolder->childCount(), 10);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No free SoundSources"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(fx->InQuietPeriod(*cars[10])); // dropped, so not held back either

    Run(Source(0)->clip()->length() + 0.1f);
    fx->PlayCollisionSound(*cars[10], BarrierLayer, {}, 30); // a finished source serves it
    EXPECT_EQ(fx->SourceCount(), 10);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(fx->InQuietPeriod(*cars[10]));
}

TEST_F(FXControllerTest, UnseenCarsAndResetsMakeNoSound) {
    CarController* unseen = MakeCar(Unseen());
    CarController* seen = MakeCar();
    EXPECT_FALSE(unseen->CarIsVisible());
    EXPECT_TRUE(seen->CarIsVisible());
    fx->PlayCollisionSound(*unseen, BarrierLayer, {}, 30);
    fx->PlayCollisionSound(*seen, nullptr); // the reset trigger's notification
    EXPECT_EQ(fx->SourceCount(), 0);
    EXPECT_FALSE(fx->InQuietPeriod(*seen));
}

TEST(FXControllerWithoutRenderer, NoCarIsSeenSoNoCollisionIsHeard) {
    ASSERT_EQ(B::LoadError(), "");
    Engine engine; // headless: no render world, no audio
    const auto settings = RaceEffectsSettings::Load();
    ASSERT_TRUE(settings);
    FXController* fx = RaceEffects::Create(*settings);
    LogCapture refusal;
    GameObject* go = GameObject::Create("Car");
    GameObject::Create("Body")->transform()->SetParent(go->transform(), false);
    go->transform()->GetChild(0)->gameObject()->AddComponent<BodyBounds>()->Size = {2, 1, 4};
    CarController* car = go->AddComponent<CarController>();
    fx->PlayCollisionSound(*car, BarrierLayer, {}, 30);
    EXPECT_EQ(fx->SourceCount(), 0);
    // Trails still work: a wheel may ask for one whether or not anyone looks.
    EXPECT_NE(fx->GetTrail({}, RoadLayer), nullptr);
}

} // namespace
