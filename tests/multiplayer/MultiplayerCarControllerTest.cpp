// The networked car on the oval test track with a stand-in room: what the owner's copy streams and calls,
// how a replica follows the stream and whom it listens to, and the paint the owner chose.
#include "multiplayer/MultiplayerCarController.h"
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/Storage.h"
#include "multiplayer/CarNetworkLink.h"
#include "race/CarStatisticsDriftRegime.h"
#include "race/GameController.h"
#include "race/PositioningCar.h"
#include "race/RaceNetwork.h"
#include "race/WorldLoading.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/race/OvalTrack.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/CarController.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The remote player comes first in the room's actor list below, and SpawnRival likewise puts its
// car on the first start position.
constexpr int RemoteActor = 1;
constexpr int LocalActor = 2;
constexpr double Now = 100.0; // the stand-in service clock

// One call as it reached the link, kept so that tests can compare what was sent to the others.
struct Call {
    std::string method;
    float argument;
};

// Left at its defaults, this link describes a replica: not ours, with no car name or colour known.
// Spawners fill in what their case needs before handing it to the car.
struct StandInLink : CarNetworkLink {
    bool Mine = false;
    int Owner = 0;
    std::optional<std::string> CarName;
    std::optional<int> ColorIndex;
    // Borrowed, so the list must outlive the car. Null for rivals, whose calls are then dropped.
    std::vector<Call>* Calls = nullptr;

    bool IsMine() const override { return Mine; }
    int OwnerActor() const override { return Owner; }
    std::string OwnerNickName() const override { return Mine ? "Me" : "Rival"; }
    std::optional<std::string> OwnerCarName() const override { return CarName; }
    std::optional<int> OwnerColorIndex() const override { return ColorIndex; }
    double ServerTime() const override { return Now; }
    void CallOthers(const std::string& method, float argument) override {
        if (Calls) Calls->push_back({method, argument});
    }
};

// Builds a complete networked car and returns its controller, or null if the template could not be
// instantiated. It ignores the data's other cars and builds the SportCar.
MultiplayerCarController* SpawnCar(const Vector3& position, const Quaternion& rotation,
                                   std::unique_ptr<StandInLink> link) {
    const auto preset = B::Assets().Find<GameBalance::CarPreset>("SportCar");
    const CarTemplate& data = preset->CarPrefab();
    Template carTemplate("SportCar", [&](GameObject& car) {
        CarBuilder::Build(car, data);
        car.AddComponent<PositioningCar>();
        // The link is set while the template is being built, so the car has it before Instantiate
        // returns. Moving it out means this builder is good for one car only; a second Instantiate
        // would pass an empty link.
        car.AddComponent<MultiplayerCarController>()->SetLink(std::move(link));
    });
    GameObject* object = carTemplate.Instantiate(position, rotation);
    return object ? object->GetComponent<MultiplayerCarController>() : nullptr;
}

struct StandInNetwork : RaceNetwork {
    std::vector<Call> Calls;
    // The car from the latest Launch. It belongs to that engine, so the pointer is dead once the
    // engine is reset and must be read again after the next Launch.
    MultiplayerCarController* Own = nullptr;

    void MarkLocalPlayerLoaded() override {}
    std::vector<int> RoomActorNumbers() const override { return {RemoteActor, LocalActor}; }
    int LocalActorNumber() const override { return LocalActor; }
    // The game asks the network for the local player's car, and this answers with one marked as
    // ours whose calls land in Calls. The requested car name is not used.
    void InstantiateCar(const std::string&, const Vector3& position, const Quaternion& rotation) override {
        auto link = std::make_unique<StandInLink>();
        link->Mine = true;
        link->Owner = LocalActor;
        link->Calls = &Calls;
        Own = SpawnCar(position, rotation, std::move(link));
    }
    void SendFinishEvent() override {}
    void LeaveRoom() override {}
};

// The owner's stream record for a car at `position` with `velocity`, as a replica receives it.
ViewStream Record(const Vector3& position, const Vector3& velocity, float angularSpeed = 0) {
    ViewStream stream;
    // Order and types must match what OnSerializeRead takes out. The seven entries unfold to 14
    // values, the same number the owner's copy is expected to write.
    stream.SendNext(position);
    stream.SendNext(Quaternion::identity());
    stream.SendNext(velocity);
    stream.SendNext(angularSpeed);
    stream.SendNext(0.5f);
    stream.SendNext(1.0f);
    stream.SendNext(false);
    return stream;
}

struct NetworkedCarFixture : ::testing::Test {
    TempFolder dataDir;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<GameBalance::TrackPreset> track;
    StandInNetwork network;

    void SetUp() override {
        Storage::Open(dataDir.Path());
        WorldLoading::SetIsMultiplayer(true);
        // Set before any Launch, because the scene obtains the player's car through this network.
        GameController::SetNetwork(&network);
    }
    void TearDown() override {
        // The engine goes first, so the cars are destroyed while the network and its call list
        // still exist. The globals are cleared afterwards so that no later test sees pointers into
        // this fixture.
        engine.reset();
        GameController::SetNetwork(nullptr);
        WorldLoading::SetIsMultiplayer(false);
        WorldLoading::SetLoadingTrack(nullptr);
        WorldLoading::SetPlayerCar(nullptr);
    }
    void Launch(const char* mode = "RaceRegime") {
        engine = std::make_unique<Engine>();
        OvalTrack::Install(*engine);
        auto regime = B::Assets().Find<GameBalance::RegimeSettings>(mode);
        track = std::make_shared<GameBalance::TrackPreset>("Oval", "", OvalTrack::SceneName, "GameController",
                                                           1, 0, regime, 0, UnlockType::Unlocked, 0,
                                                           AssetRef<GameBalance::TrackPreset>());
        // Passed as a plain pointer, which is why the fixture keeps the track in a member. Track
        // and car must both be known before the scene loads.
        WorldLoading::SetLoadingTrack(track.get());
        WorldLoading::SetPlayerCar(B::Assets().Find<GameBalance::CarPreset>("SportCar").get());
        SceneManager::LoadScene(OvalTrack::SceneName);
        // One frame lets the scene start up; tests rely on network.Own being filled as soon as
        // Launch returns.
        engine->StepFrame(0.02f);
    }
    // Adds a replica owned by the remote actor. It needs a launched scene for the start position,
    // and runs one frame so that the car has started before a test uses it.
    MultiplayerCarController* SpawnRival(std::optional<std::string> carName = {},
                                         std::optional<int> colorIndex = {}) {
        auto link = std::make_unique<StandInLink>();
        link->Owner = RemoteActor;
        link->CarName = std::move(carName);
        link->ColorIndex = colorIndex;
        const Transform* slot = GameController::Instance()->CarPositions[0].Get();
        MultiplayerCarController* rival = SpawnCar(slot->position(), slot->rotation(), std::move(link));
        engine->StepFrame(0.02f);
        return rival;
    }
    static Vector3 BodyPosition(const MultiplayerCarController* car) { return car->Car()->RB()->position(); }
};

} // namespace

TEST_F(NetworkedCarFixture, TheOwnersCopyStreamsItsStateAndIsNeverMovedByTheStream) {
    Launch();
    MultiplayerCarController* own = network.Own;
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(own->IsMine());
    EXPECT_EQ(GameController::PlayerCar(), own->Car());
    ViewStream written;
    own->OnSerializeWrite(written);
    EXPECT_EQ(written.Items().size(), 14u); // 3 + 4 + 3 + 1 + 1 + 1 + 1 values

    const Vector3 before = BodyPosition(own);
    // The record lies 1.5 m away. A replica would cover a tenth of that, 0.15 m, in one record, so
    // the 0.05 m limit below tells a car that followed it from one that did not.
    ViewStream record = Record(before + Vector3{0, 0, 1.5f}, Vector3::zero());
    own->OnSerializeRead(record, Now);
    engine->StepPhysics();
    EXPECT_LT(Vector3::Distance(BodyPosition(own), before), 0.05f);
}

TEST_F(NetworkedCarFixture, AReplicaFollowsTheStreamAheadByTheRecordsAgeAndIgnoresRecordsNoCarSends) {
    Launch();
    MultiplayerCarController* rival = SpawnRival();
    ASSERT_NE(rival->Car(), nullptr);
    const Vector3 start = BodyPosition(rival);

    // 1.5 m off: a tenth of the way per record.
    ViewStream near = Record(start + Vector3{1.5f, 0, 0}, Vector3::zero());
    rival->OnSerializeRead(near, Now);
    engine->StepPhysics();
    EXPECT_NEAR(BodyPosition(rival).x - start.x, 0.15f, 0.03f);

    // Sent 0.1 s ago at 10 m/s, 10 m off: straight to 1 m beyond the reported place.
    const Vector3 base = BodyPosition(rival);
    ViewStream late = Record(base + Vector3{0, 0, 10}, {0, 0, 10});
    rival->OnSerializeRead(late, Now - 0.1);
    engine->StepPhysics();
    const float travelled = BodyPosition(rival).z - base.z;
    EXPECT_GT(travelled, 10.9f); // 11 m, plus one step carried on at the received speed
    EXPECT_LT(travelled, 11.4f);

    const Vector3 good = BodyPosition(rival);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A position that is not a number, an impossible speed, a bad angular speed beside a plausible
    // place, and an empty stream. The third checks that one bad value rejects the whole record:
    // even a tenth of its 3 m would use up the 0.3 m allowed below. Each is copied because reading
    // needs a stream it can change.
    for (ViewStream bad : {Record({nan, 0, 0}, Vector3::zero()), Record(good, {0, 0, 1e6f}),
                           Record(good + Vector3{0, 0, 3}, Vector3::zero(), nan), ViewStream{}}) {
        rival->OnSerializeRead(bad, Now);
        const Vector3 velocity = rival->Car()->RB()->velocity();
        EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.z));
    }
    engine->StepPhysics();
    EXPECT_LT(Vector3::Distance(BodyPosition(rival), good), 0.3f); // only its own motion, no jump
}

TEST_F(NetworkedCarFixture, EachModeReportsOnlyItsOwnResultToTheOthers) {
    struct Case {
        const char* mode;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{"RaceRegime", {MultiplayerCarController::FinishRaceCall}},
                          Case{"DriftRegime", {MultiplayerCarController::UpdateTotalScoreCall}}}) {
        // The network outlives the engine of each round, so calls from the previous mode have to
        // be dropped first.
        network.Calls.clear();
        Launch(c.mode);
        MultiplayerCarController* own = network.Own;
        ASSERT_NE(own, nullptr) << c.mode;
        // Skipped when the car has no drift statistics. In the drift mode the score is reported
        // and finishing must add nothing; in the race mode finishing is the only report.
        if (CarStatisticsDriftRegime* drift = own->StatisticsDrift()) drift->UpdateScore(250);
        own->Car()->GetComponent<PositioningCar>()->FinishRace();
        std::vector<std::string> methods;
        for (const Call& call : network.Calls)
            methods.push_back(call.method);
        // Compares the whole list, so a repeated call fails just as a wrong one does.
        EXPECT_EQ(methods, c.expected) << c.mode;
        // Ends this round's engine before the next Launch builds another, so the two never exist
        // together.
        engine.reset();
    }
}

TEST_F(NetworkedCarFixture, AReplicaTakesScoreAndTimeFromItsOwnerOnly) {
    Launch("DriftRegime");
    MultiplayerCarController* rival = SpawnRival();
    CarStatisticsDriftRegime* drift = rival->StatisticsDrift();
    ASSERT_NE(drift, nullptr);
    const float score[] = {420};
    // The refused calls come first: while the total stays at 0 they are seen to be ignored. The
    // last call sends the same score from the owner and shows that only the sender made the
    // difference.
    rival->OnRemoteCall(MultiplayerCarController::UpdateTotalScoreCall, score, LocalActor); // not its owner
    EXPECT_EQ(drift->TotalScore(), 0);
    const float nan[] = {std::numeric_limits<float>::quiet_NaN()};
    // Comes from the rightful owner, so here it is the value itself that must be refused.
    rival->OnRemoteCall(MultiplayerCarController::UpdateTotalScoreCall, nan, RemoteActor);
    EXPECT_EQ(drift->TotalScore(), 0);
    rival->OnRemoteCall(MultiplayerCarController::UpdateTotalScoreCall, score, RemoteActor);
    EXPECT_EQ(drift->TotalScore(), 420);
}

TEST_F(NetworkedCarFixture, TheOwnersPaintAppliesOnlyWhenItsCarAndColourExist) {
    const auto preset = B::Assets().Find<GameBalance::CarPreset>("SportCar");
    const auto& colors = preset->AvailibleColors();
    // The good case below picks index 1, so a single colour would not do.
    ASSERT_GE(colors.size(), 2u);
    struct Case {
        std::optional<std::string> car;
        std::optional<int> color;
        bool painted;
    };
    // The first index past the end. Together with -1 it tests both edges of the valid range.
    const int outside = static_cast<int>(colors.size());
    // The owner's car is matched by its caption, not by the asset name used to find the preset.
    // One case is right in both parts; each of the others spoils just one.
    for (const Case& c : {Case{preset->CarCaption(), 1, true}, Case{"No such car", 1, false},
                          Case{preset->CarCaption(), outside, false}, Case{preset->CarCaption(), -1, false},
                          Case{preset->CarCaption(), std::nullopt, false}}) {
        Launch();
        MultiplayerCarController* rival = SpawnRival(c.car, c.color);
        const auto& paint = rival->Car()->CurrentColor();
        // A car that has no colour set counts as unpainted, as does one in a colour other than the
        // chosen one.
        const bool painted = paint && paint->Color() == colors[1].Color();
        EXPECT_EQ(painted, c.painted) << c.car.value_or("-") << " " << c.color.value_or(-99);
        // A new engine for each case, so paint from an earlier one cannot be mistaken for a
        // result.
        engine.reset();
    }
}
