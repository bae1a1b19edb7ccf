// The networked branches of the race on the oval test track, with a stand-in room service: the own car
// spawned through the service, remote cars registered as they start, the shared finish countdown of
// event 1, senders the room does not know, and remote cars that only this device's events may finish.
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/MultiplayerSettings.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/storage/Storage.h"
#include "race/GameController.h"
#include "race/NetworkedCar.h"
#include "race/PositioningCar.h"
#include "race/PositioningSystem.h"
#include "race/RaceEntity.h"
#include "race/RaceNetwork.h"
#include "race/WaypointCircuit.h"
#include "race/WorldLoading.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/race/OvalTrack.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/CarController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int RemoteActor = 1;
constexpr int LocalActor = 2;

// A networked-car component that announces its car to the race controller when it starts.
class StandInNetworkedCar : public NetworkedCar {
public:
    bool Mine = false;
    std::string Nick;
    int Owner = 0;

    bool IsMine() const override { return Mine; }
    std::string NickName() const override { return Nick; }
    int OwnerActorNumber() const override { return Owner; }
    CarController* Car() const override { return GetComponent<CarController>(); }

protected:
    void Start() override {
        if (GameController* controller = GameController::Instance()) controller->AddMultiplayerCar(*this);
    }
};

// What a networked car object holds in a race: the car, its progress and its networked component.
CarController* SpawnNetworkedCar(const std::string& carName, const Vector3& position,
                                 const Quaternion& rotation, int owner, bool mine, const std::string& nick) {
    const auto preset = B::Assets().Find<GameBalance::CarPreset>(carName);
    if (!preset) return nullptr;
    const CarTemplate& data = preset->CarPrefab();
    Template carTemplate(carName, [&](GameObject& car) {
        CarBuilder::Build(car, data);
        car.AddComponent<PositioningCar>();
        auto* networked = car.AddComponent<StandInNetworkedCar>();
        networked->Mine = mine;
        networked->Nick = nick;
        networked->Owner = owner;
    });
    GameObject* object = carTemplate.Instantiate(position, rotation);
    return object ? object->GetComponent<CarController>() : nullptr;
}

struct StandInNetwork : RaceNetwork {
    std::vector<int> Actors{LocalActor, RemoteActor};
    int LoadedMarks = 0;
    int FinishEvents = 0;
    std::vector<std::string> Spawned;
    std::vector<Vector3> SpawnPositions;

    void MarkLocalPlayerLoaded() override { ++LoadedMarks; }
    std::vector<int> RoomActorNumbers() const override { return Actors; }
    int LocalActorNumber() const override { return LocalActor; }
    void InstantiateCar(const std::string& carName, const Vector3& position,
                        const Quaternion& rotation) override {
        Spawned.push_back(carName);
        SpawnPositions.push_back(position);
        SpawnNetworkedCar(carName, position, rotation, LocalActor, true, "Me");
    }
    void SendFinishEvent() override { ++FinishEvents; }
    void LeaveRoom() override {}
};

struct NetworkedRaceFixture : ::testing::Test {
    TempFolder dataDir;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<GameBalance::TrackPreset> track;
    StandInNetwork network;

    void SetUp() override {
        Storage::Open(dataDir.Path());
        WorldLoading::SetIsMultiplayer(true);
        GameController::SetNetwork(&network);
    }
    void TearDown() override {
        engine.reset();
        GameController::SetNetwork(nullptr);
        WorldLoading::SetIsMultiplayer(false);
        WorldLoading::SetLoadingTrack(nullptr);
        WorldLoading::SetPlayerCar(nullptr);
    }
    // A networked launch on the oval: the own car comes from the service, the rival is spawned by the test.
    void Launch(int laps = 2) {
        engine = std::make_unique<Engine>();
        OvalTrack::Install(*engine);
        auto regime = B::Assets().Find<GameBalance::RegimeSettings>("RaceRegime");
        track = std::make_shared<GameBalance::TrackPreset>("Oval", "", OvalTrack::SceneName, "GameController",
                                                           laps, 0, regime, 0, UnlockType::Unlocked, 0,
                                                           AssetRef<GameBalance::TrackPreset>());
        WorldLoading::SetLoadingTrack(track.get());
        WorldLoading::SetPlayerCar(B::Assets().Find<GameBalance::CarPreset>("SportCar").get());
        SceneManager::LoadScene(OvalTrack::SceneName);
        engine->StepFrame(0.02f);
    }
    CarController* SpawnRival() {
        const Transform* slot = GameController::Instance()->CarPositions[0].Get();
        CarController* rival =
            SpawnNetworkedCar("SportCar", slot->position(), slot->rotation(), RemoteActor, false, "Rival");
        engine->StepFrame(0.02f);
        return rival;
    }
    static PositioningCar* Progress(CarController* car) { return car->GetComponent<PositioningCar>(); }
    void RunSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f)
            engine->StepFrame(0.1f);
    }
};

} // namespace

TEST_F(NetworkedRaceFixture, TheOwnCarComesThroughTheServiceOnItsActorsSlotAndEveryCarIsRegistered) {
    Launch();
    EXPECT_EQ(network.LoadedMarks, 1);
    ASSERT_EQ(network.Spawned, std::vector<std::string>{"SportCar"});
    // Actors sorted: 1, 2; the local actor 2 takes the second slot.
    EXPECT_TRUE(Vector3::Approximately(network.SpawnPositions[0],
                                       GameController::Instance()->CarPositions[1]->position(), 1e-3f));
    CarController* rival = SpawnRival();
    ASSERT_NE(rival, nullptr);

    ASSERT_EQ(GameController::AllCars().size(), 2u);
    CarController* own = GameController::PlayerCar();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, rival);
    auto* rules = dynamic_cast<RaceEntity*>(GameController::RaceEntity());
    ASSERT_NE(rules, nullptr);
    ASSERT_EQ(rules->CarsStatistics().size(), 2u);
    EXPECT_EQ(rules->PlayerStatistics()->Car(), own);
    EXPECT_EQ(rules->PlayerStatistics()->PlayerName(), "Me");
    for (const CarStatistic* statistic : rules->CarsStatistics())
        EXPECT_EQ(statistic->IsLocalCar(), statistic->Car() == own) << statistic->PlayerName();
    EXPECT_TRUE(Progress(own)->IsLocalCar());
    EXPECT_FALSE(Progress(rival)->IsLocalCar());
}

TEST_F(NetworkedRaceFixture, TheFirstFinishEventStartsOneSharedCountdownAndFinishesOnlyItsSender) {
    Launch();
    CarController* rival = SpawnRival();
    CarController* own = GameController::PlayerCar();
    ASSERT_NE(own, nullptr);
    GameController& controller = *GameController::Instance();
    const int seconds = B::MultiplayerSettings().SecondsToEndGame();
    ASSERT_GE(seconds, 3);

    controller.OnEvent(0, RemoteActor); // the start event has no meaning in a race
    EXPECT_EQ(controller.EndGameText(), "");
    controller.OnEvent(GameController::FinishEventCode, RemoteActor);
    EXPECT_TRUE(Progress(rival)->IsFinished());
    EXPECT_FALSE(Progress(own)->IsFinished());
    EXPECT_NE(controller.EndGameText().find(std::to_string(seconds)), std::string::npos)
        << controller.EndGameText();

    // A repeated event starts no second countdown: one second later the panel shows one less, not two.
    controller.OnEvent(GameController::FinishEventCode, RemoteActor);
    RunSeconds(1.05f);
    EXPECT_NE(controller.EndGameText().find(std::to_string(seconds - 1)), std::string::npos)
        << controller.EndGameText();
    EXPECT_FALSE(GameController::RaceIsEnded());

    // At zero the own car reports its finish to everyone; its own event then ends the race here.
    RunSeconds(static_cast<float>(seconds));
    EXPECT_EQ(network.FinishEvents, 1);
    controller.OnEvent(GameController::FinishEventCode, LocalActor);
    RunSeconds(0.2f);
    EXPECT_TRUE(Progress(own)->IsFinished());
    EXPECT_TRUE(GameController::RaceIsEnded());
}

TEST_F(NetworkedRaceFixture, AFinishEventFromAPlayerOutsideTheRoomIsIgnored) {
    Launch();
    CarController* rival = SpawnRival();
    GameController& controller = *GameController::Instance();
    network.Actors = {LocalActor}; // the rival has left; its car stays until the scene goes
    controller.OnEvent(GameController::FinishEventCode, RemoteActor);
    controller.OnEvent(GameController::FinishEventCode, 99);
    RunSeconds(1);
    EXPECT_EQ(controller.EndGameText(), "");
    EXPECT_FALSE(Progress(rival)->IsFinished());
}

TEST_F(NetworkedRaceFixture, TheOwnFinishIsSentToTheRoomInsteadOfEndingTheRace) {
    Launch();
    SpawnRival();
    Progress(GameController::PlayerCar())->FinishRace();
    EXPECT_EQ(network.FinishEvents, 1);
    EXPECT_FALSE(GameController::RaceIsEnded());
}

TEST_F(NetworkedRaceFixture, ARemoteCarAnnouncesEachLapOnceAndFinishesOnlyWhenForced) {
    Launch(2);
    CarController* rival = SpawnRival();
    PositioningCar* progress = Progress(rival);
    std::vector<int> laps;
    int finishes = 0;
    progress->OnFinishLapAction.Add(nullptr, [&](int lap) { laps.push_back(lap); });
    progress->OnFinishRaceAction.Add(nullptr, [&] { ++finishes; });

    // The replica is placed along the route as the owner's records would place it, then idles past the line.
    const WaypointCircuit* route = PositioningSystem::PositioningAndAiPath();
    const float length = route->Length();
    for (float d = 1; d < 2 * length + 20; d += 2) {
        progress->transform()->SetPosition(route->GetRoutePosition(d));
        progress->UpdateProgress();
    }
    for (int step = 0; step < 100; ++step)
        progress->UpdateProgress();
    EXPECT_EQ(laps, (std::vector<int>{1, 2}));
    EXPECT_FALSE(progress->IsFinished());
    EXPECT_EQ(finishes, 0);

    progress->ForceFinish(); // its owner's finish event arrived
    EXPECT_TRUE(progress->IsFinished());
    EXPECT_EQ(finishes, 0); // only the owner reports the finish of its car
}
