// The drift statistics of a car in a drift race on the oval, fed by the real car, progress and race
// controller: the car is held in a slide (placed on the route, its velocity turned from its nose) one
// physics step at a time, so every event reaches the scoring through the glue it takes in a race.
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/DriftRegimeSettings.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/Storage.h"
#include "playerdata/GameOptions.h"
#include "playerdata/PlayerProfile.h"
#include "race/CarStatisticsDriftRegime.h"
#include "race/DriftRaceEntity.h"
#include "race/ForceFinishEstimate.h"
#include "race/GameController.h"
#include "race/PositioningCar.h"
#include "race/PositioningSystem.h"
#include "race/WaypointCircuit.h"
#include "race/WorldLoading.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/race/OvalTrack.h"
#include "vehicle/CarController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Sideways at 25 m/s on the straight: 90 degrees (the full angle) over 0.5 m a step is exactly 50 points.
constexpr float SlideSpeed = 25;
constexpr float SlideAngle = 90;

struct DriftStory : ::testing::Test {
    TempFolder dataDir;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<GameBalance::TrackPreset> track;
    CarController* car = nullptr;
    CarStatisticsDriftRegime* stats = nullptr;
    float distance = 1; // where along the route the car is held, m

    void SetUp() override {
        Storage::Open(dataDir.Path());
        GameOptions::SetEnableAI(true);
        engine = std::make_unique<Engine>();
        OvalTrack::Install(*engine);
        track = std::make_shared<GameBalance::TrackPreset>(
            "Oval", "", OvalTrack::SceneName, "GameController", 1, 0,
            B::Assets().Find<GameBalance::RegimeSettings>("DriftRegime"), 1000, UnlockType::Unlocked, 0,
            AssetRef<GameBalance::TrackPreset>());
        WorldLoading::SetLoadingTrack(track.get());
        WorldLoading::SetPlayerCar(B::Assets().Find<GameBalance::CarPreset>("SportCar").get());
        SceneManager::LoadScene(OvalTrack::SceneName);
        car = GameController::PlayerCar();
        stats = dynamic_cast<DriftRaceEntity*>(GameController::RaceEntity())->PlayerDriftStatistics();
        while (!GameController::RaceIsStarted())
            engine->StepFrame(0.1f);
    }
    void TearDown() override {
        engine.reset();
        WorldLoading::SetLoadingTrack(nullptr);
        WorldLoading::SetPlayerCar(nullptr);
    }
    static const WaypointCircuit& Route() { return *PositioningSystem::PositioningAndAiPath(); }

    // One physics step with the car at `position` facing `rotation`, sliding `angle` degrees off its nose.
    void HoldAt(const Vector3& position, const Quaternion& rotation, float angle) {
        car->transform()->SetPositionAndRotation(position, rotation);
        RigidBody* body = car->RB();
        body->SetAngularVelocity(Vector3::zero());
        // Sine and cosine in double: 90 degrees comes out as exactly sideways.
        const double radians = static_cast<double>(angle) * 3.14159265358979323846 / 180.0;
        const Vector3 local(static_cast<float>(std::sin(radians)), 0, static_cast<float>(std::cos(radians)));
        body->SetVelocity(rotation * local * SlideSpeed);
        engine->StepPhysics();
    }
    // `steps` steps along the route, 0.5 m each. The first straight runs along +z exactly.
    void SlideAlong(int steps, float angle = SlideAngle) {
        for (int i = 0; i < steps; ++i) {
            distance += 0.5f;
            const RoutePoint point = Route().GetRoutePoint(distance);
            const bool straight = distance < 190;
            HoldAt(straight ? Vector3(0, 0, distance) : point.position,
                   straight ? Quaternion::identity()
                            : Quaternion::LookRotation(point.direction, Vector3::up()),
                   angle);
        }
    }
    // Slides until the drift has begun (its first points come with the next step).
    void BeginDrift() {
        for (int i = 0; i < 200 && !stats->InDrift(); ++i)
            SlideAlong(1);
        ASSERT_TRUE(stats->InDrift());
        ASSERT_EQ(stats->CurrentScore(), 0);
    }
    // A box across the car's way `ahead` m further on, tagged as the designer tags it.
    void PlaceBox(float ahead, const char* tag) {
        GameObject* box = GameObject::Create("Barrier");
        box->SetTag(tag);
        box->AddComponent<BoxCollider>()->SetSize(Vector3(6, 2, 1));
        box->transform()->SetPosition(Vector3(0, 1, distance + ahead));
    }
};

TEST_F(DriftStory, AHeldSlideScoresFromProgressOnStepsUpAboveTheThresholdAndIsLostToABarrierOrAReset) {
    // On the grid, before the car has any progress, a slide does not even start a drift.
    const Vector3 grid = car->transform()->position();
    for (int i = 0; i < 100; ++i)
        HoldAt(grid, Quaternion::identity(), SlideAngle);
    EXPECT_FALSE(stats->InDrift());
    EXPECT_EQ(stats->CurrentScore(), 0);

    // 40 steps of exactly 50 points reach exactly 2000: the step up needs more than the threshold.
    ASSERT_EQ(CarStatisticsDriftRegime::Settings().MinScoreForIncMultiplier(), 2000);
    BeginDrift();
    SlideAlong(40);
    EXPECT_EQ(stats->CurrentScore(), 2000);
    EXPECT_EQ(stats->CurrentMultiplier(), 1);
    SlideAlong(1);
    EXPECT_EQ(stats->CurrentMultiplier(), 2);
    EXPECT_EQ(stats->CurrentScore(), 2050);

    // Touching an untagged box keeps the drift; the tagged barrier loses it, and nothing is banked.
    PlaceBox(3, "Untagged");
    SlideAlong(12);
    EXPECT_TRUE(stats->InDrift());
    EXPECT_GT(stats->CurrentScore(), 2050);
    PlaceBox(3, CarStatisticsDriftRegime::ResetDriftCollisionTag);
    SlideAlong(12);
    EXPECT_EQ(stats->TotalScore(), 0);
    EXPECT_EQ(stats->CurrentMultiplier(), 1);

    // A reset of the car loses the running drift too.
    distance += 10;
    BeginDrift();
    SlideAlong(5);
    ASSERT_GT(stats->CurrentScore(), 0);
    car->ResetPosition();
    EXPECT_FALSE(stats->InDrift());
    EXPECT_EQ(stats->CurrentScore(), 0);
    EXPECT_EQ(stats->TotalScore(), 0);
}

TEST_F(DriftStory, TheFinishBanksTheRunningDriftAndNothingScoresOnceTheRaceHasEnded) {
    BeginDrift();
    float before = 0;
    while (!GameController::RaceIsEnded() && distance < 2 * Route().Length()) {
        before = stats->CurrentScore();
        SlideAlong(1);
    }
    ASSERT_TRUE(GameController::RaceIsEnded());
    EXPECT_FALSE(stats->InDrift());
    EXPECT_GT(stats->TotalScore(), before); // the drift, with the finishing step's points
    EXPECT_EQ(stats->TotalScore(), stats->BestScore());

    const float total = stats->TotalScore();
    SlideAlong(200);
    EXPECT_FALSE(stats->InDrift());
    EXPECT_EQ(stats->CurrentScore(), 0);
    EXPECT_EQ(stats->TotalScore(), total);
}

TEST_F(DriftStory, AForcedFinishScalesTheBankedTotalFirstAndBanksTheRunningDriftAfter) {
    BeginDrift();
    SlideAlong(20);
    SlideAlong(80, 0); // straight on: the grace period passes and the drift is banked
    ASSERT_FALSE(stats->InDrift());
    const float banked = stats->TotalScore();
    ASSERT_GT(banked, 0);
    BeginDrift();
    SlideAlong(10);
    const float running = stats->CurrentScore();
    const float progress = car->GetComponent<PositioningCar>()->ProgressDistance();
    ASSERT_GT(running, 0);

    GameController::Instance()->EndGame();
    EXPECT_FLOAT_EQ(stats->TotalScore(),
                    ForceFinishEstimate(banked, progress, Route().Length(), 1) + running);
    EXPECT_FALSE(stats->InDrift());
}

} // namespace
