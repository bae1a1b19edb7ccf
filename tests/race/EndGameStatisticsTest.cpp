// The end-of-race sequence in whole races on the oval, as behind the end screens: it runs once per
// race, pays by place, completes a won track, compares and stores records, adds the lifetime totals and
// pays a watched video's bonus once; forced finishers get the estimated time.
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "common/MathExtentions.h"
#include "common/TimeText.h"
#include "control/DriftAIControl.h"
#include "control/UserControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/Storage.h"
#include "playerdata/CashManager.h"
#include "playerdata/GameData.h"
#include "playerdata/GameOptions.h"
#include "playerdata/PlayerProfile.h"
#include "playerdata/Unlocks.h"
#include "race/DriftEndGameStatistics.h"
#include "race/DriftRaceEntity.h"
#include "race/EndGameReward.h"
#include "race/ForceFinishEstimate.h"
#include "race/GameController.h"
#include "race/PositioningCar.h"
#include "race/PositioningSystem.h"
#include "race/RaceEndGameStatistics.h"
#include "race/RaceEntity.h"
#include "race/WaypointCircuit.h"
#include "race/WorldLoading.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/race/OvalTrack.h"
#include "vehicle/CarController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

constexpr float FirstPlaceMoney = 1000;

struct EndGameFixture : ::testing::Test {
    TempFolder dataDir;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<GameBalance::TrackPreset> track;
    EndGameStatistics* statistics = nullptr;
    int endRaised = 0;

    void SetUp() override {
        Storage::Open(dataDir.Path());
        GameOptions::SetEnableAI(true);
        PlayerProfile::SetNickName("Tester");
    }
    void TearDown() override {
        engine.reset();
        WorldLoading::SetLoadingTrack(nullptr);
        WorldLoading::SetPlayerCar(nullptr);
    }
    // A fresh game on the same data folder: the player's objects, then the track and mode scenes as the
    // menus load them, with the player's car driven by a computer driver.
    void Launch(int bots, const char* mode = "RaceRegime", int seed = 7) {
        engine.reset();
        engine = std::make_unique<Engine>();
        engine->random().InitState(seed);
        GameObject* holder = GameObject::Create("PlayerData");
        holder->AddComponent<GameData>();
        holder->AddComponent<CashManager>();
        OvalTrack::Install(*engine);
        track = std::make_shared<GameBalance::TrackPreset>(
            "Oval", "", OvalTrack::SceneName, "GameController", 1, bots,
            B::Assets().Find<GameBalance::RegimeSettings>(mode), static_cast<int>(FirstPlaceMoney),
            UnlockType::Unlocked, 0, AssetRef<GameBalance::TrackPreset>());
        track->SetAssetName("Oval");
        WorldLoading::SetLoadingTrack(track.get());
        WorldLoading::SetPlayerCar(B::Assets().Find<GameBalance::CarPreset>("SportCar").get());
        SceneManager::LoadScene(OvalTrack::SceneName);
        GameObject* modeRoot = GameObject::Create("ModeScene");
        if (std::string(mode) == "DriftRegime")
            statistics = modeRoot->AddComponent<DriftEndGameStatistics>();
        else
            statistics = modeRoot->AddComponent<RaceEndGameStatistics>();
        endRaised = 0;
        GameController::Instance()->OnEndGameAction.Add(nullptr, [this] { ++endRaised; });
        CarController* player = GameController::PlayerCar();
        player->GetComponent<UserControl>()->SetEnabled(false);
        player->gameObject()->AddComponent<DriftAIControl>();
    }
    void RunUntilResults(float limit = 400) {
        while (!statistics->HasResults() && Time::time() < limit)
            engine->StepFrame(0.1f);
        ASSERT_TRUE(statistics->HasResults());
    }
    RaceEndGameStatistics& Race() const { return *static_cast<RaceEndGameStatistics*>(statistics); }
    DriftEndGameStatistics& Drift() const { return *static_cast<DriftEndGameStatistics*>(statistics); }
    int PlayerPlace() const {
        for (const EndGameRow& row : statistics->Rows())
            if (row.name.find(WorldLoading::PlayerName()) != std::string::npos) return row.place - 1;
        return -1;
    }
    static float RouteLength() { return PositioningSystem::PositioningAndAiPath()->Length(); }
};

TEST_F(EndGameFixture, ALapRacePaysByPlaceStoresTheFirstRecordsAndAnEqualTimeIsNoRecord) {
    Launch(3);
    // The forced finishers' times are their times when the player crossed the line, scaled up by the
    // distance they still had to go.
    std::map<const CarStatistic*, float> expected;
    auto* rules = dynamic_cast<RaceEntity*>(GameController::RaceEntity());
    GameController::PlayerCar()->GetComponent<PositioningCar>()->OnFinishRaceAction.Add(nullptr, [&] {
        for (const CarStatistic* car : rules->CarsStatistics())
            if (!car->IsFinished())
                expected[car] = ForceFinishEstimate(
                    car->TotalRaceTime(), car->PositioningCar()->ProgressDistance(), RouteLength(), 1);
    });
    RunUntilResults();
    EXPECT_EQ(endRaised, 1);
    ASSERT_FALSE(expected.empty()) << "every opponent finished before the player";
    for (const auto& [car, time] : expected)
        EXPECT_FLOAT_EQ(car->TotalRaceTime(), time) << car->PlayerName();

    // Rows by total time: the winner's time, then the gaps.
    const std::vector<EndGameRow>& rows = statistics->Rows();
    ASSERT_EQ(rows.size(), 4u);
    std::vector<const CarStatistic*> byTime(rules->CarsStatistics().begin(), rules->CarsStatistics().end());
    std::stable_sort(byTime.begin(), byTime.end(),
                     [](auto* a, auto* b) { return a->TotalRaceTime() < b->TotalRaceTime(); });
    const float winner = byTime[0]->TotalRaceTime();
    EXPECT_EQ(rows[0].value, OtherExtentions::ToStringTime(winner));
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].value, "+" + OtherExtentions::ToStringTime(byTime[i]->TotalRaceTime() - winner));

    const int place = PlayerPlace();
    ASSERT_GE(place, 0);
    const int reward = EndGameReward::RaceReward(place, 4, FirstPlaceMoney);
    EXPECT_EQ(statistics->money, reward);
    EXPECT_EQ(PlayerProfile::Money(), reward);
    EXPECT_EQ(statistics->MoneyCaptionText(), "+$" + std::to_string(reward));
    EXPECT_EQ(statistics->TrackCompleted(), place == 0);
    EXPECT_EQ(PlayerProfile::TrackIsComplited(*track), place == 0);

    // The first race on the track: 00:00:00 with "-", in the better colour, and both times stored.
    const float time = rules->PlayerStatistics()->TotalRaceTime();
    const float lap = rules->PlayerStatistics()->BestLapTime();
    EXPECT_EQ(Race().PrevRaceTimeText().text, "00:00:00\n-" + OtherExtentions::ToStringTime(time));
    EXPECT_TRUE(Race().PrevRaceTimeText().better);
    EXPECT_TRUE(Race().PrevBestLapText().better);
    EXPECT_EQ(Race().RaceTimeText(), OtherExtentions::ToStringTime(time));
    EXPECT_EQ(statistics->NewRecords(), (std::vector<std::string>{"race_time", "best_lap"}));
    EXPECT_FLOAT_EQ(PlayerProfile::GetRaceTimeForTrack(*track), time);
    EXPECT_FLOAT_EQ(PlayerProfile::GetBestLapForTrack(*track), lap);
    EXPECT_FLOAT_EQ(PlayerProfile::RaceTime(), static_cast<float>(MathExtentions::ToInt(time)));
    EXPECT_FLOAT_EQ(PlayerProfile::TotalDistance(), static_cast<float>(static_cast<int>(RouteLength())));

    // The same race again (same seed, same folder): an equal time is shown with "-" and a zero
    // difference in the worse colour, and nothing is stored; the money and totals add up.
    Launch(3);
    RunUntilResults();
    rules = dynamic_cast<RaceEntity*>(GameController::RaceEntity());
    ASSERT_FLOAT_EQ(rules->PlayerStatistics()->TotalRaceTime(), time) << "the same seed drove another race";
    EXPECT_EQ(Race().PrevRaceTimeText().text, OtherExtentions::ToStringTime(time) + "\n-00:00:00");
    EXPECT_FALSE(Race().PrevRaceTimeText().better);
    EXPECT_FALSE(Race().PrevBestLapText().better);
    EXPECT_TRUE(statistics->NewRecords().empty());
    EXPECT_FLOAT_EQ(PlayerProfile::GetRaceTimeForTrack(*track), time);
    EXPECT_EQ(PlayerProfile::Money(), 2 * reward);
    EXPECT_FLOAT_EQ(PlayerProfile::RaceTime(), 2.0f * static_cast<float>(MathExtentions::ToInt(time)));

    // A watched video pays the reward once more, once.
    statistics->OnBonusVideoCompleted();
    statistics->OnBonusVideoCompleted();
    EXPECT_EQ(PlayerProfile::Money(), 3 * reward);
    EXPECT_EQ(statistics->MoneyCaptionText(), "+$" + std::to_string(2 * reward));
}

TEST_F(EndGameFixture, AWinOpensTheTrackThatNeedsItAndIsSavedWithThePrize) {
    Launch(0);
    const auto next = std::make_shared<GameBalance::TrackPreset>(
        "Next", "", "", "", 1, 0, AssetRef<GameBalance::RegimeSettings>{}, 1000,
        UnlockType::UnlockByTrackComleted, 0, AssetRef<GameBalance::TrackPreset>("Oval", track));
    EXPECT_FALSE(Unlocks::IsUnlocked(*next));
    RunUntilResults();
    EXPECT_TRUE(statistics->TrackCompleted());
    EXPECT_TRUE(Unlocks::IsUnlocked(*next));
    EXPECT_EQ(PlayerProfile::Money(), 1000);
    engine.reset(); // quitting writes the record
    std::ifstream record(Storage::Folder() / "GameData");
    EXPECT_EQ(nlohmann::json::parse(record, nullptr, false)["coins"], 1000);
}

TEST_F(EndGameFixture, EndingTheRaceFromOutsideRaisesTheEndOnceAndPaysOnce) {
    Launch(3);
    while (!GameController::RaceIsStarted())
        engine->StepFrame(0.1f);
    for (int i = 0; i < 50; ++i)
        engine->StepFrame(0.1f);
    // As the headless time limit does: the player's forced finish must not raise the end again.
    GameController::Instance()->EndGame();
    GameController::Instance()->EndGame();
    RunUntilResults();
    EXPECT_EQ(endRaised, 1);
    for (const Ref<CarController>& car : GameController::AllCars())
        EXPECT_TRUE(car->GetComponent<PositioningCar>()->IsFinished());
    EXPECT_EQ(PlayerProfile::Money(), statistics->money);
    EXPECT_EQ(statistics->money, EndGameReward::RaceReward(PlayerPlace(), 4, FirstPlaceMoney));
}

TEST_F(EndGameFixture, ADriftTieForTheLeadDoesNotCompleteTheTrackAndALoneDriftDoes) {
    struct Case {
        int bots;
        bool completed;
    } cases[] = {{1, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bots);
        Launch(c.bots, "DriftRegime");
        while (!GameController::RaceIsStarted())
            engine->StepFrame(0.1f);
        engine->StepFrame(0.1f);
        GameController::Instance()->EndGame(); // nobody has a point: the opponent ties the player
        RunUntilResults();
        EXPECT_EQ(statistics->TrackCompleted(), c.completed);
        EXPECT_EQ(statistics->Rows().size(), static_cast<std::size_t>(c.bots + 1));
        EXPECT_EQ(statistics->money,
                  EndGameReward::DriftReward(PlayerPlace(), c.bots + 1, FirstPlaceMoney, 0, 0));
    }
    // The lifetime texts after the second race: what was stored before and what this race added.
    EXPECT_EQ(Drift().PrevTotalScoreText().text, "0\n + 0");
    EXPECT_EQ(Drift().PrevBestScoreText().text, "0\n0");
    EXPECT_FALSE(Drift().PrevBestScoreText().better);
    const int length = static_cast<int>(RouteLength());
    EXPECT_EQ(Drift().PrevTotalDistanceText().text, std::to_string(length) + "\n+" + std::to_string(length));
    EXPECT_EQ(Drift().TotalDistanceText(), std::to_string(length));
    EXPECT_EQ(statistics->Rows().front().name, "1: Tester");
}

} // namespace
