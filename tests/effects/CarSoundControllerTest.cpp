// A car's engine and tyre sounds: pitch from the engine speed, the tyre sound's threshold, volume and
// pitch, and the clip of the surface under the wheel that slips most.
#include "vehicle/effects/CarSoundController.h"
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/render/RenderWorld.h"
#include "vehicle/CarController.h"
#include "vehicle/ProvingGround.h"
#include "vehicle/TestGround.h"
#include "vehicle/effects/BodyTilt.h"

#include <gtest/gtest.h>

namespace {

// The layer these tests pass for asphalt; the clip test below expects AsphaltSlip for it.
constexpr int RoadLayer = 8;

// Gives each test a fresh proving ground with audio and a headless render world. Both are
// installed before any car is spawned, because a car spawned without them gets no sound controller
// and no body tilt, as the last test shows.
class CarSoundControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // balance data without checking it again.
        ASSERT_EQ(B::LoadError(), "");
        AudioOptions options;
        options.output = AudioOutput::Silent;
        ground.Engine().SetAudio(std::make_unique<AudioSystem>(options));
        RenderWorld::InstallHeadless(ground.Engine());
    }
    // Leaves the spawned car in the fixture, where the tests reach its controller, and returns its
    // sound component. The result is null when the spawn failed or the car has no such component,
    // so callers assert on it first. A second call overwrites the stored car, so remove the
    // earlier one before it.
    CarSoundController* Spawn(const Vector3& at) {
        car = ground.Spawn("SportCar", at, 0, *B::GameSettings().RaceRegimeSettings());
        if (!car) return nullptr;
        return car.Controller->GetComponent<CarSoundController>();
    }
    ProvingGround ground;
    ProvingGround::Car car;
};

TEST_F(CarSoundControllerTest, EveryCarGetsItsEngineLoopRunningAndItsTyreSourceQuiet) {
    CarSoundController* sound = Spawn({0, 0.05f, 0});
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->EngineSource && sound->SlipSource);
    EXPECT_EQ(sound->CarController.Get(), car.Controller);
    ASSERT_TRUE(sound->EngineSource->clip());
    EXPECT_EQ(sound->EngineSource->clip()->name(), "EngineLoop");
    EXPECT_TRUE(sound->EngineSource->loop());
    EXPECT_TRUE(sound->EngineSource->isPlaying());
    ASSERT_TRUE(sound->EngineBackFireClip);
    EXPECT_EQ(sound->EngineBackFireClip->name(), "Backfire");
    EXPECT_FALSE(sound->SlipSource->isPlaying()); // a car at rest does not slip
    EXPECT_NE(car.Controller->GetComponent<BodyTilt>(), nullptr);
    EXPECT_EQ(car.Controller->BackFireParticles.size(), 2u);
}

// Pitch is the engine speed as a share of the maximum plus 0.5, so a tenth of the maximum gives
// 0.1 + 0.5 = 0.6.
TEST_F(CarSoundControllerTest, EnginePitchFollowsTheEngineSpeedFromIdleToTheMaximum) {
    CarSoundController* sound = Spawn({0, 0.05f, 0});
    ASSERT_NE(sound, nullptr);
    const float maxRpm = car.Controller->GetMaxRPM();
    // The car's own reading at idle, through a frame.
    ground.Engine().StepFrame(0.001f);
    EXPECT_FLOAT_EQ(sound->EngineSource->pitch(), car.Controller->EngineRPM() / maxRpm + 0.5f);
    // A tenth of the maximum gives 0.6, the maximum 1.5; the volume is never touched.
    const float volume = sound->EngineSource->volume();
    sound->UpdateSound(maxRpm / 10, 0, RoadLayer);
    EXPECT_FLOAT_EQ(sound->EngineSource->pitch(), 0.6f);
    sound->UpdateSound(maxRpm, 0, RoadLayer);
    EXPECT_FLOAT_EQ(sound->EngineSource->pitch(), 1.5f);
    EXPECT_EQ(sound->EngineSource->volume(), volume);
}

// With full slip at 1, the volume is half the slip and the pitch is the slip held between 0.75 and
// 1: a slip of 0.9 gives volume 0.45 and pitch 0.9, and 0.1501 gives the lowest pitch.
TEST_F(CarSoundControllerTest, TheTyreSoundPlaysAboveTheThresholdLouderAndHigherWithTheSlip) {
    CarSoundController* sound = Spawn({0, 0.05f, 0});
    ASSERT_NE(sound, nullptr);
    // The rule at its default threshold (the shipped cars squeal only from their grip limit on).
    sound->MinSlipSound = 0.15f;
    // The expected volumes and pitches count on full slip being 1, so another default would need a
    // new table.
    ASSERT_FLOAT_EQ(sound->MaxSlipForSound, 1.0f);
    struct Case {
        float slip;
        bool plays;
        float volume, pitch;
    } cases[] = {
        {0.15f, false, 0, 0},             // exactly at the threshold: silent
        {0.1501f, true, 0.07505f, 0.75f}, // just above: half the slip share, lowest pitch
        {0.9f, true, 0.45f, 0.9f},
        {2.0f, true, 1.0f, 1.0f}, // twice full slip
        {3.0f, true, 1.0f, 1.0f}, // louder than 1 is limited by the source
        {0.1f, false, 0, 0},      // back below: stopped again
    };
    // The rows run in order on one source. The last one proves something only because the rows
    // before it left the sound playing.
    for (const Case& c : cases) {
        sound->UpdateSound(0, c.slip, RoadLayer);
        EXPECT_EQ(sound->SlipSource->isPlaying(), c.plays) << c.slip;
        // Volume and pitch are not checked while the source is silent; the zeros in those rows are
        // only fillers.
        if (!c.plays) continue;
        EXPECT_NEAR(sound->SlipSource->volume(), c.volume, 1e-6f) << c.slip;
        EXPECT_FLOAT_EQ(sound->SlipSource->pitch(), c.pitch) << c.slip;
    }
}

TEST_F(CarSoundControllerTest, TheTyreClipSwitchesWithTheSurfaceAndKeepsPlaying) {
    CarSoundController* sound = Spawn({0, 0.05f, 0});
    ASSERT_NE(sound, nullptr);
    const int groundLayer = TestGround::BrakingGroundLayer();
    const char* expected[] = {"AsphaltSlip", "GroundSlip", "GroundSlip", "AsphaltSlip"};
    // The order covers a change of surface, a repeat of the same one and a change back, each of
    // which must leave the source playing.
    const int layers[] = {RoadLayer, groundLayer, groundLayer, RoadLayer};
    for (int i = 0; i < 4; ++i) {
        // The slip of 0.5 has to stay above the car's own MinSlipSound, which this test does not
        // change.
        sound->UpdateSound(0, 0.5f, layers[i]);
        ASSERT_TRUE(sound->SlipSource->clip());
        EXPECT_EQ(sound->SlipSource->clip()->name(), expected[i]) << i;
        EXPECT_TRUE(sound->SlipSource->isPlaying()) << i;
    }
}

// Here the layer is not passed in by the test: one frame lets the controller find it from where
// the car stands, on the braking patch or on the road beside it.
TEST_F(CarSoundControllerTest, TheSurfaceIsTheOneUnderTheCarsWheels) {
    struct Case {
        Vector3 at;
        const char* clip;
    } cases[] = {
        {{TestGround::BrakingPatchX, 0.05f, 100}, "GroundSlip"},
        {{0, 0.05f, 100}, "AsphaltSlip"},
    };
    for (const Case& c : cases) {
        CarSoundController* sound = Spawn(c.at);
        ASSERT_NE(sound, nullptr);
        sound->MinSlipSound = -1; // a resting car's tiny slip counts
        ground.Engine().StepFrame(0.001f);
        ASSERT_TRUE(sound->SlipSource->clip()) << c.clip;
        EXPECT_EQ(sound->SlipSource->clip()->name(), c.clip);
        // Clears the ground before the next case spawns into the same fixture member.
        ground.Remove(car);
    }
}

TEST_F(CarSoundControllerTest, TheShowroomCarInTheMainMenuIsSilent) {
    const std::string menu = B::GameSettings().MainMenuSceneName();
    SceneManager::RegisterBuilder(menu, [](Scene&) {});
    // The menu scene is loaded before the car is created, so the car wakes up in it.
    ASSERT_TRUE(SceneManager::LoadScene(menu));
    // Created straight from the template, without the race settings that Spawn passes.
    GameObject* go = Template::Find("SportCar")->Instantiate({0, 1, 0}, Quaternion::identity());
    auto* sound = go->GetComponent<CarSoundController>();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->enabled());
    EXPECT_FALSE(sound->EngineSource->isPlaying());
    EXPECT_FALSE(sound->SlipSource->isPlaying());
}

// Uses no fixture, so the engine has neither audio nor a render world when the car is spawned.
// This is the counterpart of the first test, where the same car gets all its effects.
TEST(CarEffects, AHeadlessCarWithoutSoundOrPicturesGetsNoEffects) {
    ASSERT_EQ(B::LoadError(), "");
    ProvingGround ground;
    ProvingGround::Car car =
        ground.Spawn("SportCar", {0, 0.05f, 0}, 0, *B::GameSettings().RaceRegimeSettings());
    ASSERT_TRUE(car);
    EXPECT_EQ(car.Controller->GetComponent<CarSoundController>(), nullptr);
    EXPECT_EQ(car.Controller->GetComponent<BodyTilt>(), nullptr);
    EXPECT_TRUE(car.Controller->BackFireParticles.empty());
}

} // namespace
