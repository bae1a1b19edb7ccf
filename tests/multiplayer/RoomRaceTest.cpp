// An online race on the oval against a real skarnival-server: this client races in its scene while a
// second client, driven by hand, owns the rival's car and streams it.
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/RoomClient.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/Storage.h"
#include "multiplayer/MultiplayerCarController.h"
#include "multiplayer/NetworkExtentions.h"
#include "multiplayer/RoomKeys.h"
#include "multiplayer/RoomRaceNetwork.h"
#include "race/GameController.h"
#include "race/PositioningCar.h"
#include "race/WorldLoading.h"
#include "tests/engine/net/ServerProcess.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/race/OvalTrack.h"
#include "vehicle/CarController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

// The rival's client: owns one car view and streams a car standing still at `Reported`.
struct RivalClient : IRoomCallbacks, INetworkViewObserver {
    RoomClient Client;
    // Stays 0 until the server has announced this client's own car. The test polls it to learn
    // when the view exists.
    int OwnView = 0;
    // Read afresh on every write, so it must hold the wanted place before the car is instantiated,
    // or the first records would report another one.
    Vector3 Reported;

    // The racer's car is announced here too, so views of other owners are skipped. Attaching this
    // object as the observer of its own view is what lets OnSerializeWrite supply that view's
    // data.
    void OnInstantiate(const NetworkViewInfo& view) override {
        if (!view.IsMine) return;
        OwnView = view.ViewId;
        Client.AttachView(view.ViewId, this);
    }
    // The values go out without names, so their order and types are the format the replica reads:
    // position, rotation, velocity, three floats and a flag. Zero velocity and zero floats
    // describe a car at rest, so the replica has one fixed point to settle on.
    void OnSerializeWrite(ViewStream& stream) override {
        stream.SendNext(Reported);
        stream.SendNext(Quaternion::identity());
        stream.SendNext(Vector3::zero());
        stream.SendNext(0.0f);
        stream.SendNext(0.0f);
        stream.SendNext(0.0f);
        stream.SendNext(false);
    }
    void OnSerializeRead(ViewStream&, double) override {}
    void OnRemoteCall(std::string_view, std::span<const float>, int) override {}
};

// Members are destroyed in reverse order: both clients go before the server process they talk to,
// and the temporary folder goes last, after everything that might still write to it.
struct RoomRaceFixture : ::testing::Test {
    TempFolder dataDir;
    ServerProcess server;
    RoomClient racer;
    RivalClient rival;
    std::unique_ptr<Engine> engine;
    // WorldLoading is given only a raw pointer to this preset, so the fixture keeps it alive for
    // as long as the race may look at it.
    std::shared_ptr<GameBalance::TrackPreset> track;

    void SetUp() override {
        Storage::Open(dataDir.Path());
        rival.Client.AddCallbackTarget(&rival);
    }
    // The settings below are static and outlive the fixture. Left in place they would turn the
    // next test into an online race, and the loading track would point at a preset that has been
    // freed.
    void TearDown() override {
        engine.reset();
        GameController::SetNetwork(nullptr);
        WorldLoading::SetIsMultiplayer(false);
        WorldLoading::SetLoadingTrack(nullptr);
        WorldLoading::SetPlayerCar(nullptr);
        rival.Client.RemoveCallbackTarget(&rival);
    }
    // Services both clients and steps the race scene, in real time, until `done` or `seconds` pass.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        // The limit is wall-clock time because the server is a separate process that does not
        // follow the scene's 0.02 s steps.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            racer.Service();
            rival.Client.Service();
            // There is no engine before LaunchRace, which lets the same loop serve the connecting
            // and room steps too.
            if (engine) engine->StepFrame(0.02f);
            // Asked after both clients and the scene have moved on, so the condition sees the
            // results of this very pass.
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // The order matters: the track needs an engine to be installed into, and the mode, track and
    // car are chosen before LoadScene so that the race finds them when it starts.
    void LaunchRace() {
        WorldLoading::SetIsMultiplayer(true);
        engine = std::make_unique<Engine>();
        OvalTrack::Install(*engine);
        auto regime = B::Assets().Find<GameBalance::RegimeSettings>("RaceRegime");
        track = std::make_shared<GameBalance::TrackPreset>("Oval", "", OvalTrack::SceneName, "GameController",
                                                           1, 0, regime, 0, UnlockType::Unlocked, 0,
                                                           AssetRef<GameBalance::TrackPreset>());
        WorldLoading::SetLoadingTrack(track.get());
        WorldLoading::SetPlayerCar(B::Assets().Find<GameBalance::CarPreset>("SportCar").get());
        SceneManager::LoadScene(OvalTrack::SceneName);
    }
};

// Across the ground: the reported height is the grid's, the car rests on its wheels above it.
float GroundDistance(const Vector3& a, const Vector3& b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

// Gives null while the view has no car yet, so a wait can call it from the first pass on.
MultiplayerCarController* CarOf(const RoomRaceNetwork& network, int viewId) {
    GameObject* car = network.CarOfView(viewId);
    return car ? car->GetComponent<MultiplayerCarController>() : nullptr;
}

} // namespace

TEST_F(RoomRaceFixture, EachClientSeesTheOthersCarFollowItsStreamAndTheFirstFinishStartsTheCountdown) {
    ASSERT_TRUE(server.Running());
    racer.SetNickName("Al");
    rival.Client.SetNickName("Bea");
    // Connecting, creating and joining only send requests, and the answers arrive while the
    // clients are serviced. Each step is therefore followed by a wait, and an ASSERT ends the test
    // early when a later step would have nothing to stand on.
    ASSERT_TRUE(racer.Connect(server.Address()));
    ASSERT_TRUE(rival.Client.Connect(server.Address()));
    ASSERT_TRUE(RunUntil([&] { return racer.IsConnectedAndReady() && rival.Client.IsConnectedAndReady(); }));
    ASSERT_TRUE(rival.Client.CreateRoom("oval-online", {}));
    ASSERT_TRUE(RunUntil([&] { return rival.Client.InRoom(); }));
    ASSERT_TRUE(racer.JoinRoom("oval-online"));
    // Waits for both sides: the racer must know it is inside, and the rival must have heard of the
    // second player.
    ASSERT_TRUE(RunUntil([&] { return racer.InRoom() && rival.Client.CurrentRoom()->PlayerCount() == 2; }));
    const auto preset = B::Assets().Find<GameBalance::CarPreset>("SportCar");
    // Set before the rival's car is created, because the racer's client dresses the replica from
    // these properties. Colour 1 is an index into the preset's colours, compared with entry 1
    // further down.
    NetworkExtentions::SetCustomProperties(
        rival.Client, rival.Client.LocalActor(),
        {{RoomKeys::CarName, preset->CarCaption()}, {RoomKeys::CarColor, 1}});

    RoomRaceNetwork network(racer);
    // Has to precede LaunchRace, so that the race finds its network from the start.
    GameController::SetNetwork(&network);
    LaunchRace();
    // The own car goes through the server and comes back as this client's view; "il" reaches the rival.
    ASSERT_TRUE(RunUntil([&] { return GameController::PlayerCar() != nullptr; }));
    ASSERT_TRUE(RunUntil([&] {
        // Looks at the rival's copy of the room, so the flag must really have travelled through
        // the server. The player may be absent from that copy, hence the null check.
        const NetworkPlayer* racerSeen = rival.Client.CurrentRoom()->Player(racer.LocalActor());
        return racerSeen && NetworkExtentions::FlagProperty(racerSeen->CustomProperties, RoomKeys::Loaded);
    }));

    const Transform* slot = GameController::Instance()->CarPositions[0].Get();
    const Vector3 grid = slot->position();
    // Three units ahead of the slot where the car is created. A replica that ignored the stream
    // would stay about that far off and miss the 0.3 limit below.
    rival.Reported = grid + slot->forward() * 3.0f;
    // Seven numbers: the position, then the rotation as x, y, z, w, here the identity.
    ASSERT_TRUE(rival.Client.Instantiate("SportCar", {grid.x, grid.y, grid.z, 0.0f, 0.0f, 0.0f, 1.0f}));
    // Two separate arrivals: the rival learns its view's number, and the racer's client builds a
    // car for that view. The number is tested first since 0 names no view yet.
    ASSERT_TRUE(RunUntil([&] { return rival.OwnView != 0 && CarOf(network, rival.OwnView); }));
    MultiplayerCarController* replica = CarOf(network, rival.OwnView);
    EXPECT_FALSE(replica->IsMine());
    EXPECT_EQ(replica->NickName(), "Bea");
    ASSERT_TRUE(replica->Car()->CurrentColor());
    EXPECT_EQ(replica->Car()->CurrentColor()->Color(), preset->AvailibleColors()[1].Color());
    // The own car and the replica, so neither was registered twice.
    EXPECT_EQ(GameController::AllCars().size(), 2u);

    EXPECT_TRUE(RunUntil([&] {
        return GroundDistance(replica->Car()->RB()->position(), rival.Reported) < 0.3f;
    })) << "replica stayed "
        << GroundDistance(replica->Car()->RB()->position(), rival.Reported) << " m off";

    // The rival finishes first: everyone's countdown starts and its car is marked finished here.
    ASSERT_TRUE(rival.Client.RaiseEvent(GameController::FinishEventCode, {}, ReceiverGroup::All));
    EXPECT_TRUE(RunUntil([&] { return !GameController::Instance()->EndGameText().empty(); }));
    EXPECT_TRUE(replica->Car()->GetComponent<PositioningCar>()->IsFinished());
    // The event goes to everyone, but it must mark only the sender's car; the racer is still
    // driving.
    EXPECT_FALSE(GameController::PlayerCar()->GetComponent<PositioningCar>()->IsFinished());

    // The rival leaves: its car goes, so the race waits for nobody who cannot finish.
    const int view = rival.OwnView;
    rival.Client.LeaveRoom();
    // Asked by view number, because `replica` may no longer point at a living object once the car
    // has been removed.
    EXPECT_TRUE(RunUntil([&] { return network.CarOfView(view) == nullptr; }));
}
