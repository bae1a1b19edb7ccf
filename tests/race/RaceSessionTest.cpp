// The race session on the oval test track: set-up by the race controller, lap and finish events, forced
// finishes, running order, bot names, timers and the drift ranking.
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "control/DriftAIControl.h"
#include "control/UserControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "playerdata/GameOptions.h"
#include "playerdata/PlayerProfile.h"
#include "race/DriftRaceEntity.h"
#include "race/GameController.h"
#include "race/PositioningCar.h"
#include "race/PositioningSystem.h"
#include "race/RaceEntity.h"
#include "race/WaypointCircuit.h"
#include "race/WorldLoading.h"
#include "tests/race/OvalTrack.h"
#include "vehicle/CarController.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/storage/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

namespace {

// Holds one test's data folder, engine and launch parameters. A test calls Launch or DebugStart to
// load the oval into a fresh engine, steps it with RunSeconds or StepPhysics, and reads the
// outcome through GameController's static accessors. The launch parameters sit in WorldLoading,
// outside the engine, so they have to be in place before the scene loads and are cleared when the
// test ends.
struct SessionFixture : ::testing::Test {
    TempFolder dataDir; // per process: ctest runs these tests side by side
    std::unique_ptr<Engine> engine;
    // Owns the preset. WorldLoading is handed only the raw pointer, so this must stay alive as
    // long as the launched scene may read it.
    std::shared_ptr<GameBalance::TrackPreset> track;

    // Storage opens first, on the test's own folder, and the opponents option is then switched on
    // for every test, because one of them turns it off.
    void SetUp() override {
        Storage::Open(dataDir.Path());
        GameOptions::SetEnableAI(true);
    }
    void TearDown() override {
        // The engine and its scene go first, while the track and car pointers are still set; only
        // then are those cleared, so the next test starts without launch parameters.
        engine.reset();
        WorldLoading::SetLoadingTrack(nullptr);
        WorldLoading::SetPlayerCar(nullptr);
    }
    // A single-play launch on the oval, as the menus would set it.
    void Launch(int bots, int laps = 3, const char* mode = "RaceRegime", int seed = 1) {
        // Without this reset, make_unique would build the new engine while the old one was still
        // alive, since the assignment destroys the old one last.
        engine.reset();
        engine = std::make_unique<Engine>();
        // Seeded before the scene loads, because the set-up draws the player's slot at random; the
        // same seed has to give the same grid.
        engine->random().InitState(seed);
        OvalTrack::Install(*engine);
        auto regime = B::Assets().Find<GameBalance::RegimeSettings>(mode);
        track = std::make_shared<GameBalance::TrackPreset>("Oval", "", OvalTrack::SceneName, "GameController",
                                                           laps, bots, regime, 0, UnlockType::Unlocked, 0,
                                                           AssetRef<GameBalance::TrackPreset>());
        WorldLoading::SetLoadingTrack(track.get());
        WorldLoading::SetPlayerCar(B::Assets().Find<GameBalance::CarPreset>("SportCar").get());
        // Comes last: the cars are placed and the rules created during this call, from the
        // parameters set above. Callers check the result without stepping a frame.
        SceneManager::LoadScene(OvalTrack::SceneName);
    }
    // A debug start: the track scene opened without launch parameters and without cars.
    void DebugStart() {
        // Sets no track or car, so it relies on TearDown having cleared them and must not follow a
        // Launch in the same test.
        engine.reset();
        engine = std::make_unique<Engine>();
        OvalTrack::Install(*engine);
        SceneManager::LoadScene(OvalTrack::SceneName);
    }
    void RunSeconds(float seconds) {
        // RunSeconds(0.1f) is exactly one frame. Over longer spans the rounding of the float sum
        // can add a frame, so checks on elapsed time need some slack.
        for (float t = 0; t < seconds; t += 0.1f)
            engine->StepFrame(0.1f);
    }
    // The index in AllCars is also the grid slot, because car i is placed on CarPositions[i].
    // Returns -1 when the player's car is not in the list.
    int PlayerSlot() const {
        const auto& cars = GameController::AllCars();
        for (std::size_t i = 0; i < cars.size(); ++i)
            if (cars[i].Get() == GameController::PlayerCar()) return static_cast<int>(i);
        return -1;
    }
};

// A bare object following the route by hand: only the progress component, no car.
PositioningCar* Marker(const char* name) {
    GameObject* go = GameObject::Create(name);
    return go->AddComponent<PositioningCar>();
}

} // namespace

TEST_F(SessionFixture, SinglePlayPlacesEveryCarOnItsSlotAndCreatesTheRules) {
    Launch(5);
    const auto& cars = GameController::AllCars();
    // Five opponents and the player.
    ASSERT_EQ(cars.size(), 6u);
    auto* controller = GameController::Instance();
    for (std::size_t i = 0; i < cars.size(); ++i)
        EXPECT_TRUE(Vector3::Approximately(cars[i]->transform()->position(),
                                           controller->CarPositions[i]->position(), 1e-3f));
    auto* rules = dynamic_cast<RaceEntity*>(GameController::RaceEntity());
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->CarsStatistics().size(), 6u);
    EXPECT_EQ(rules->PlayerStatistics()->Car(), GameController::PlayerCar());
    EXPECT_EQ(PositioningSystem::LapsCount(), 3);
    // No frame has run since the load, so the countdown cannot have ended.
    EXPECT_FALSE(GameController::RaceIsStarted());
}

TEST_F(SessionFixture, ThePlayersCarWearsTheChosenPaintAndEachOpponentOneOfItsOwn) {
    auto player = B::Assets().Find<GameBalance::CarPreset>("SportCar");
    ASSERT_GE(player->AvailibleColors().size(), 2u);
    // The second colour, not the first, so a car that merely fell back to the first one offered
    // would not match.
    const CarColorPreset chosen = player->AvailibleColors()[1];
    // Has to be stored before Launch, as the cars are already painted when the scene has loaded.
    PlayerProfile::SetCarColor(*player, chosen);
    Launch(5);
    ASSERT_EQ(GameController::AllCars().size(), 6u);
    for (const Ref<CarController>& car : GameController::AllCars()) {
        const std::string name = car->gameObject()->name();
        ASSERT_TRUE(car->CurrentColor()) << name;
        const Color paint = car->CurrentColor()->Color();
        if (car.Get() == GameController::PlayerCar()) {
            EXPECT_EQ(paint, chosen.Color());
            continue;
        }
        // An opponent's object carries the name of its preset, which is how its own colours are
        // looked up here.
        const auto preset = B::Assets().Find<GameBalance::CarPreset>(name);
        ASSERT_TRUE(preset) << name;
        const auto& offered = preset->AvailibleColors();
        EXPECT_TRUE(std::any_of(offered.begin(), offered.end(), [&](const CarColorPreset& c) {
            return c.Color() == paint;
        })) << name;
    }
}

TEST_F(SessionFixture, NoComputerDriverDrivesBeforeTheStartAndEveryOneDoesAfterIt) {
    Launch(5);
    const auto& cars = GameController::AllCars();
    ASSERT_EQ(cars.size(), 6u);
    std::vector<Vector3> grid;
    for (const Ref<CarController>& car : cars)
        grid.push_back(car->transform()->position());
    int framesBefore = 0;
    // One frame per pass, at most 200 (20 s). The start is tested at the top of the loop, so the
    // checks below also cover the very frame in which the race starts: even there the cars must
    // still be idle.
    for (; !GameController::RaceIsStarted() && framesBefore < 200; ++framesBefore) {
        RunSeconds(0.1f);
        for (const Ref<CarController>& car : cars) {
            EXPECT_EQ(car->CurrentAcceleration(), 0) << car->gameObject()->name();
            EXPECT_EQ(car->CurrentSteerAngle(), 0) << car->gameObject()->name();
        }
    }
    ASSERT_TRUE(GameController::RaceIsStarted());
    EXPECT_GT(framesBefore, 10); // the countdown took its time
    RunSeconds(4);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (cars[i].Get() == GameController::PlayerCar()) continue; // nobody at its keys
        EXPECT_GT(Vector3::Distance(cars[i]->transform()->position(), grid[i]), 5.0f)
            << cars[i]->gameObject()->name();
    }
}

TEST_F(SessionFixture, AtTheFinishAComputerDriverTakesOverThePlayersCar) {
    Launch(1);
    RunSeconds(6); // past the countdown
    ASSERT_TRUE(GameController::RaceIsStarted());
    CarController* player = GameController::PlayerCar();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetComponent<DriftAIControl>(), nullptr);
    EXPECT_LT(player->SpeedInHour(), 1.0f); // nobody at its keys
    // Finishes the player directly instead of driving the laps. No frame runs before the next
    // check, so the takeover has to happen within this call.
    player->GetComponent<PositioningCar>()->FinishRace();
    ASSERT_NE(player->GetComponent<DriftAIControl>(), nullptr);
    // The user's control is switched off but stays on the car.
    EXPECT_FALSE(player->GetComponent<UserControl>()->enabled());
    const Vector3 before = player->transform()->position();
    RunSeconds(4);
    EXPECT_GT(Vector3::Distance(player->transform()->position(), before), 5.0f);
}

TEST_F(SessionFixture, TooFewGridSlotsStopsTheSetUpBeforeTheRules) {
    // Must exist before Launch, since the error is logged while the scene loads.
    LogCapture log;
    Launch(OvalTrack::GridSlots); // one car more than slots
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "CarPositions less loaded cars count: CarPositions: 8, Loaded cars: 9"));
    EXPECT_EQ(GameController::RaceEntity(), nullptr);
}

TEST_F(SessionFixture, OpponentsSwitchedOffLeaveThePlayerAloneOnSlotZero) {
    // Read during set-up, so it has to precede Launch; the five opponents asked for are then left
    // out.
    GameOptions::SetEnableAI(false);
    Launch(5);
    ASSERT_EQ(GameController::AllCars().size(), 1u);
    EXPECT_TRUE(Vector3::Approximately(GameController::PlayerCar()->transform()->position(),
                                       GameController::Instance()->CarPositions[0]->position(), 1e-3f));
}

TEST_F(SessionFixture, ThePlayerCanStartFromEverySlot) {
    std::set<int> slots;
    // Relaunches with a new seed until all six slots have been seen, giving up after 40. A -1 from
    // PlayerSlot would land in the set and fail the comparison.
    for (int seed = 1; seed <= 40 && slots.size() < 6; ++seed) {
        Launch(5, 3, "RaceRegime", seed);
        slots.insert(PlayerSlot());
    }
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(SessionFixture, ThreeLapRaceRaisesEachLapThenTheFinishAndStaysOnLapThree) {
    DebugStart();
    // No track was launched, so the three laps come from the scene itself.
    ASSERT_EQ(PositioningSystem::LapsCount(), 3);
    PositioningCar* car = Marker("Car");
    std::vector<std::string> events;
    car->OnFinishLapAction.Add(nullptr, [&](int lap) { events.push_back("lap " + std::to_string(lap)); });
    car->OnFinishRaceAction.Add(nullptr, [&] { events.push_back("finish"); });
    const WaypointCircuit* route = PositioningSystem::PositioningAndAiPath();
    const float length = route->Length();
    // Drives by hand in 2 m steps to 20 m past the third crossing. With a lap of about 777 m (two
    // 200 m straights and a full circle of 60 m radius) that is about 2350 m, so GetRoutePosition
    // is also asked for distances beyond one lap.
    for (float d = 1; d < 3 * length + 20; d += 2) {
        car->transform()->SetPosition(route->GetRoutePosition(d));
        engine->StepPhysics();
        if (d < length) {
            EXPECT_EQ(car->CurrentLap(), 1);
        }
    }
    // The last lap is reported before the finish, and the lap number then stays at 3 instead of
    // moving on to 4.
    EXPECT_EQ(events, (std::vector<std::string>{"lap 1", "lap 2", "lap 3", "finish"}));
    EXPECT_EQ(car->CurrentLap(), 3);
    EXPECT_TRUE(car->IsFinished());
    EXPECT_GT(car->ProgressDistance(), 3 * length);
}

TEST_F(SessionFixture, RaceEndForceFinishesTheOthersOnceInOrder) {
    DebugStart();
    PositioningCar* a = Marker("A");
    PositioningCar* b = Marker("B");
    engine->StepPhysics();
    std::vector<std::string> events;
    for (PositioningCar* car : {a, b}) {
        const std::string name = car->gameObject()->name();
        // The name is captured by value because it ends with each pass of the loop, while the
        // handlers run later; the event list outlives them and is shared by reference.
        car->OnForceFinishRaceAction.Add(nullptr, [&events, name] { events.push_back(name + " forced"); });
        car->OnFinishRaceAction.Add(nullptr, [&events, name] { events.push_back(name + " finish"); });
    }
    // B finishes by itself first, so the end of the race must pass it over and force only A, whose
    // forced event comes before its ordinary finish.
    b->FinishRace();
    GameController::Instance()->OnEndGameAction.Invoke();
    EXPECT_TRUE(GameController::RaceIsEnded());
    EXPECT_EQ(events, (std::vector<std::string>{"B finish", "A forced", "A finish"}));
    // Forcing a car that has already finished raises nothing more.
    a->ForceFinish();
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(SessionFixture, EqualProgressNeverReordersTheRunningOrder) {
    Launch(3);
    int changes = 0;
    GameController::Instance()->RatingOfPlayersChanged.Add(nullptr, [&] { ++changes; });
    auto* rules = dynamic_cast<RaceEntity*>(GameController::RaceEntity());
    // A copy, so a later reordering of the live list would show up in the comparison.
    const std::vector<CarStatistic*> before = rules->CarsStatistics();
    RunSeconds(2); // the countdown: every car still at progress 0
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(rules->CarsStatistics(), before);
}

TEST_F(SessionFixture, BotNamesAreNotRepeatedUntilThePoolRefillsAndThenNumbered) {
    DebugStart();
    const std::vector<std::string>& all = B::GameSettings().BotNames();
    ASSERT_GE(all.size(), 2u);
    // A separate rules object with its own full pool of names, apart from any the scene made.
    BaseRaceEntity names(*GameController::Instance());
    std::multiset<std::string> firstRound;
    for (std::size_t i = 0; i < all.size(); ++i)
        firstRound.insert(names.GetNameForBot());
    // Multisets ignore the random order but still count duplicates: each name must come out
    // exactly as often as it is listed.
    EXPECT_EQ(firstRound, std::multiset<std::string>(all.begin(), all.end()));
    EXPECT_TRUE(names.BotNames().empty());
    // The second round hands every name out again, numbered.
    std::multiset<std::string> secondRound, expected;
    for (std::size_t i = 0; i < all.size(); ++i) {
        secondRound.insert(names.GetNameForBot());
        expected.insert(all[i] + " 2");
        // The first draw of the second round refills the empty pool and takes one name. With four
        // names, the fifth draw leaves three.
        if (i == 0) {
            EXPECT_EQ(names.BotNames().size(), all.size() - 1);
        }
    }
    EXPECT_EQ(secondRound, expected);
    // Which name comes is random, so only the number at its end is checked.
    const std::string third = names.GetNameForBot();
    EXPECT_EQ(third.substr(third.size() - 2), " 3");
}

TEST_F(SessionFixture, PauseStopsLapAndRaceTimersWithoutAJump) {
    Launch(1);
    RunSeconds(5); // countdown of 3 s, then racing
    ASSERT_TRUE(GameController::RaceIsStarted());
    // A reference to the live statistics, while the two times below are copies taken before the
    // pause.
    const CarStatistic& player = *dynamic_cast<RaceEntity*>(GameController::RaceEntity())->PlayerStatistics();
    const float total = player.TotalRaceTime();
    const float lap = player.CurrentLapTime();
    Time::SetTimeScale(0);
    // Frames keep running at time scale 0; the timers must not gain even a rounding error, hence
    // the exact comparisons.
    RunSeconds(3);
    EXPECT_TRUE(GameController::InPause());
    EXPECT_EQ(player.TotalRaceTime(), total);
    EXPECT_EQ(player.CurrentLapTime(), lap);
    Time::SetTimeScale(1);
    RunSeconds(1);
    // The tolerance of 0.15 s leaves room for one extra 0.1 s frame from RunSeconds.
    EXPECT_NEAR(player.TotalRaceTime(), total + 1, 0.15f);
}

TEST_F(SessionFixture, DriftRankingFollowsTotalsAndKeepsTiesInOrder) {
    Launch(2, 3, "DriftRegime");
    auto* rules = dynamic_cast<DriftRaceEntity*>(GameController::RaceEntity());
    ASSERT_NE(rules, nullptr);
    int changes = 0;
    GameController::Instance()->RatingOfPlayersChanged.Add(nullptr, [&] { ++changes; });
    // A copy of the starting order, so start[1] and start[2] keep naming the same cars while the
    // live ranking changes.
    const std::vector<CarStatisticsDriftRegime*> start = rules->DriftStatistics();
    // The last of three cars jumps to the front: 0, 1, 2 becomes 2, 0, 1. No frame runs before the
    // checks, so the ranking is updated and the event raised within UpdateScore.
    start[2]->UpdateScore(500);
    EXPECT_EQ(rules->DriftStatistics().front(), start[2]);
    EXPECT_EQ(changes, 1);
    // Car 1 passes car 0, which has no points, but not car 2 with the same 500, giving 2, 1, 0.
    start[1]->UpdateScore(500); // a tie keeps the earlier leader first
    EXPECT_EQ(rules->DriftStatistics()[0], start[2]);
    EXPECT_EQ(rules->DriftStatistics()[1], start[1]);
    EXPECT_EQ(changes, 2); // raised on every change of a total, reordered or not
}
