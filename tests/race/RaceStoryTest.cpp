// A whole single-play race on the oval: the player's car driven by a computer driver (autoplay) and
// three opponents, from the countdown to the finish, as the menus would launch it.
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "control/DriftAIControl.h"
#include "control/UserControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "playerdata/PlayerProfile.h"
#include "race/GameController.h"
#include "race/PositioningCar.h"
#include "race/RaceEntity.h"
#include "race/WorldLoading.h"
#include "tests/race/OvalTrack.h"
#include "vehicle/CarController.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

struct RaceOutcome {
    std::vector<std::string> names;
    std::vector<float> times;
    std::vector<float> bestLaps;
    std::vector<bool> finished;
    float simulated = 0;
};

RaceOutcome RunOvalRace(int seed, int bots, int laps) {
    // A fresh profile, so the player's stored options cannot change the race.
    const TempFolder dataDir;
    Storage::Open(dataDir.Path());
    PlayerProfile::SetNickName("Tester"); // a fresh profile would otherwise invent a random name
    Engine engine;
    engine.random().InitState(seed);
    OvalTrack::Install(engine);
    auto& assets = B::Assets();
    auto mode = assets.Find<GameBalance::RegimeSettings>("RaceRegime");
    auto player = assets.Find<GameBalance::CarPreset>("SportCar");
    EXPECT_TRUE(mode && player);
    auto track = std::make_shared<GameBalance::TrackPreset>(
        "Oval", "", OvalTrack::SceneName, "GameController", laps, bots, mode, 0, UnlockType::Unlocked, 0,
        AssetRef<GameBalance::TrackPreset>());
    WorldLoading::SetLoadingTrack(track.get());
    WorldLoading::SetPlayerCar(player.get());
    WorldLoading::SetIsMultiplayer(false);
    SceneManager::LoadScene(OvalTrack::SceneName);

    CarController* playerCar = GameController::PlayerCar();
    EXPECT_NE(playerCar, nullptr);
    EXPECT_EQ(GameController::AllCars().size(), static_cast<std::size_t>(bots + 1));
    EXPECT_EQ(playerCar->gameObject()->tag(), "Player");
    // Autoplay: a computer driver takes the player's car from the start.
    playerCar->GetComponent<UserControl>()->SetEnabled(false);
    playerCar->gameObject()->AddComponent<DriftAIControl>();

    RaceOutcome outcome;
    const float limit = 600;
    while (!GameController::RaceIsEnded() && Time::time() < limit) {
        engine.StepFrame(0.1f);
        for (const Ref<CarController>& car : GameController::AllCars()) {
            EXPECT_TRUE(std::isfinite(car->transform()->position().x));
            EXPECT_GT(car->transform()->position().y, -5.0f);
        }
    }
    EXPECT_TRUE(GameController::RaceIsEnded());
    outcome.simulated = Time::time();
    auto* rules = dynamic_cast<RaceEntity*>(GameController::RaceEntity());
    EXPECT_NE(rules, nullptr);
    if (!rules) return outcome;
    for (const CarStatistic* statistic : rules->CarsStatistics()) {
        outcome.names.push_back(statistic->PlayerName());
        outcome.times.push_back(statistic->TotalRaceTime());
        outcome.bestLaps.push_back(statistic->BestLapTime());
        outcome.finished.push_back(statistic->IsFinished());
    }
    return outcome;
}

} // namespace

TEST(RaceStory, SeededOvalRaceEndsWithEveryCarFinishedAndRepeatsExactly) {
    const RaceOutcome first = RunOvalRace(7, 3, 2);
    ASSERT_EQ(first.names.size(), 4u);
    for (std::size_t i = 0; i < first.names.size(); ++i) {
        SCOPED_TRACE(first.names[i]);
        // The player's finish ends the race: everybody else is force-finished with an estimate.
        EXPECT_TRUE(first.finished[i]);
        EXPECT_TRUE(std::isfinite(first.times[i]));
        EXPECT_GT(first.times[i], 0);
        EXPECT_LT(first.bestLaps[i], first.times[i]);
    }
    // The leader is the player, who completed both laps; one lap of the oval (about 780 m) takes a
    // computer driver well under two minutes.
    EXPECT_EQ(first.names[0], WorldLoading::PlayerName());
    EXPECT_GT(first.bestLaps[0], 0);
    EXPECT_LT(first.bestLaps[0], 120);

    const RaceOutcome second = RunOvalRace(7, 3, 2);
    EXPECT_EQ(second.names, first.names);
    EXPECT_EQ(second.times, first.times);
    EXPECT_EQ(second.simulated, first.simulated);
}
