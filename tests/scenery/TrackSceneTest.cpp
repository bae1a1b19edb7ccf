// The track scenes as the game loads them: what each holds, that its surfaces are where cars and rays
// meet them, that the reset volume catches what falls off, and that computer drivers lap every track.
#include "scenery/TrackScene.h"
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/LayerSettings.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "control/DriftAIControl.h"
#include "control/LimitSpeedTriggerZone.h"
#include "control/UserControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/Storage.h"
#include "playerdata/GameOptions.h"
#include "race/GameController.h"
#include "race/PositioningCar.h"
#include "race/PositioningSystem.h"
#include "race/RaceEntity.h"
#include "race/WaypointCircuit.h"
#include "race/WorldLoading.h"
#include "scenery/RoadPath.h"
#include "scenery/SceneryScenes.h"
#include "scenery/TrackBuilder.h"
#include "scenery/TrackLayoutFile.h"
#include "scenery/TrackMesh.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/CarController.h"
// Colliders hold the physics library's shapes; adding one needs their definitions.
#include <btBulletCollisionCommon.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>

namespace {
std::vector<std::string> LayoutNames() {
    return TrackLayoutFile::Names(SceneryScenes::LayoutsFolder());
}

int Layer(std::uint32_t mask) {
    return std::countr_zero(mask);
}

struct SceneFixture : ::testing::Test {
    std::unique_ptr<Engine> engine;
    void Open(const std::string& scene) {
        engine.reset(); // one engine at a time
        engine = std::make_unique<Engine>();
        PhysicsWorld::Install(*engine);
        CarBuilder::RegisterAll();
        SceneryScenes::RegisterAll();
        ASSERT_TRUE(SceneManager::LoadScene(scene));
    }
};

// Counts the reset volumes a body falls into.
class ResetVolumeProbe : public Behaviour {
public:
    int Entered = 0;

protected:
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject()->CompareTag(TrackScene::ResetCarTag)) ++Entered;
    }
};
} // namespace

TEST_F(SceneFixture, EveryTrackPresetAndModeHasItsSceneBuilder) {
    engine = std::make_unique<Engine>();
    SceneryScenes::RegisterAll();
    for (const auto& track : B::Assets().All<GameBalance::TrackPreset>())
        EXPECT_TRUE(engine->scenes().HasBuilder(track->SceneName())) << track->AssetName();
    for (const auto& mode : B::Assets().All<GameBalance::RegimeSettings>())
        EXPECT_TRUE(engine->scenes().HasBuilder(mode->RegimeSceneName())) << mode->AssetName();
    // The mode scene loads added to a track scene (a debug start adds its debug mode's scene too).
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadScene("Downtown"));
    ASSERT_TRUE(SceneManager::LoadScene("DriftRegimeScene", LoadSceneMode::Additive));
    EXPECT_GE(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Downtown");
    EXPECT_NE(SceneManager::GetSceneByName("DriftRegimeScene"), nullptr);
    EXPECT_NE(GameObject::Find("DriftRegimeScene"), nullptr);
}

TEST_F(SceneFixture, TrackSceneHoldsWhatARaceNeedsWhereCarsMeetIt) {
    const int road = Layer(B::LayerSettings().RoadMask()),
              braking = Layer(B::LayerSettings().BrakingGroundMask());
    for (const std::string& name : LayoutNames()) {
        SCOPED_TRACE(name);
        LogCapture log; // a debug start without cars says so
        Open(name);
        TrackLayout layout = *TrackLayoutFile::Load(SceneryScenes::LayoutsFolder(), name);
        RoadPath path(layout);

        GameController* controller = GameController::Instance();
        ASSERT_NE(controller, nullptr);
        ASSERT_GE(controller->CarPositions.size(), 8u);
        WaypointCircuit* route = PositioningSystem::PositioningAndAiPath();
        ASSERT_NE(route, nullptr);
        EXPECT_NEAR(route->Length(), path.Length(), path.Length() * 0.01f);
        ASSERT_NE(PositioningSystem::Instance()->GetPathForVisual(), nullptr);
        EXPECT_FALSE(FindObjectsOfType<LimitSpeedTriggerZone>().empty());
        EXPECT_FALSE(FindObjectsOfType<TrackMesh>().empty());
        // The volume under the map, and any on ground that traps a car: all triggers.
        std::vector<GameObject*> resets = GameObject::FindGameObjectsWithTag("ResetCarTrigger");
        ASSERT_FALSE(resets.empty());
        EXPECT_EQ(resets[0]->name(), "ResetVolume");
        for (GameObject* reset : resets)
            EXPECT_TRUE(reset->GetComponent<BoxCollider>()->isTrigger());

        // Down from every grid slot: the road. Down onto the verge: braking ground.
        RaycastHit hit;
        for (const Ref<Transform>& slot : controller->CarPositions) {
            ASSERT_TRUE(Physics::Raycast(slot->position() + Vector3::up(), Vector3::down(), hit, 5));
            EXPECT_EQ(hit.collider->gameObject()->layer(), road);
        }
        RoadFrame f = path.FrameAt(layout.m_Route.m_StartDistance);
        float verge = f.Width * 0.5f + layout.m_Road.m_KerbWidth + 0.5f;
        ASSERT_TRUE(Physics::Raycast(f.SurfacePoint(verge) + Vector3::up(), Vector3::down(), hit, 5));
        EXPECT_EQ(hit.collider->gameObject()->layer(), braking);
        // Sideways from the centre at car height: the barrier, tagged so a drift ends on contact.
        for (float side : {-1.0f, 1.0f}) {
            ASSERT_TRUE(Physics::Raycast(f.Centre + Vector3::up() * 0.5f, f.Right * side, hit, 60));
            EXPECT_EQ(hit.collider->gameObject()->name(), "Barriers");
            EXPECT_EQ(hit.collider->gameObject()->tag(), "ResetDriftCollision");
        }
    }
}

namespace {
// A point `offset` metres to the right of the middle of the grid's first row, 2 m up.
Vector3 BesideTheGrid(float offset) {
    const auto& slots = GameController::Instance()->CarPositions;
    Vector3 middle = (slots[0]->position() + slots[1]->position()) * 0.5f;
    Vector3 right = (slots[1]->position() - slots[0]->position()).normalized();
    return middle + right * offset + Vector3::up() * 2;
}
} // namespace

TEST_F(SceneFixture, ABodyFallingOffTheMapOrOntoGroundBelowTheRoadLandsInAResetVolume) {
    struct Case {
        const char* track;
        Vector3 (*where)(); // where the body is dropped from, once the track is loaded
    } cases[] = {
        {"ParkingLot", // beyond the edge of the ground
         [] {
             const GameObject* ground = GameObject::Find("Ground");
             return ground->transform()->position() +
                    Vector3::right() * (ground->GetComponent<BoxCollider>()->size().x * 0.5f + 5) +
                    Vector3::up() * 3;
         }},
        // Onto the ground 3 m below the oval's main straight, 40 m inside and outside the grid.
        {"NascarTrack", [] { return BesideTheGrid(40); }},
        {"NascarTrack", [] { return BesideTheGrid(-40); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        LogCapture log;
        Open(c.track);
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition(c.where());
        ball->AddComponent<SphereCollider>();
        ball->AddComponent<RigidBody>();
        auto* probe = ball->AddComponent<ResetVolumeProbe>();
        for (int i = 0; i < 200 && probe->Entered == 0; ++i)
            engine->StepFrame(0.05f);
        EXPECT_EQ(probe->Entered, 1);
    }
}

namespace {
struct LapResult {
    bool finished = false;
    float simulated = 0; // s
    float lowest = 0;    // lowest car height seen, m
};

// One lap, player's car on autoplay plus computer opponents, as the headless runner launches it.
LapResult DriveOneLap(const std::string& scene, const char* mode, int bots, Engine& engine) {
    auto regime = B::Assets().Find<GameBalance::RegimeSettings>(mode);
    auto track = std::make_shared<GameBalance::TrackPreset>(scene, "", scene, "GameController", 1, bots,
                                                            regime, 0, UnlockType::Unlocked, 0,
                                                            AssetRef<GameBalance::TrackPreset>());
    WorldLoading::SetIsMultiplayer(false);
    WorldLoading::SetLoadingTrack(track.get());
    WorldLoading::SetPlayerCar(B::Assets().Find<GameBalance::CarPreset>("SportCar").get());
    SceneManager::LoadScene(scene);
    SceneManager::LoadScene(regime->RegimeSceneName(), LoadSceneMode::Additive);
    CarController* player = GameController::PlayerCar();
    LapResult result;
    if (!player) return result;
    player->GetComponent<UserControl>()->SetEnabled(false);
    player->gameObject()->AddComponent<DriftAIControl>();
    result.lowest = 1e9f;
    while (!GameController::RaceIsEnded() && Time::time() < 400) {
        engine.StepFrame(0.1f);
        for (const Ref<CarController>& car : GameController::AllCars())
            result.lowest = std::min(result.lowest, car->transform()->position().y);
    }
    result.finished = GameController::RaceIsEnded();
    result.simulated = Time::time();
    WorldLoading::SetLoadingTrack(nullptr);
    WorldLoading::SetPlayerCar(nullptr);
    return result;
}
} // namespace

TEST(TrackDrive, ComputerDriversLapEveryTrack) {
    const TempFolder dataDir;
    Storage::Open(dataDir.Path());
    GameOptions::SetEnableAI(true);
    for (const std::string& name : LayoutNames()) {
        SCOPED_TRACE(name);
        LogCapture log(true);
        Engine engine;
        engine.random().InitState(3);
        PhysicsWorld::Install(engine);
        CarBuilder::RegisterAll();
        SceneryScenes::RegisterAll();
        LapResult lap = DriveOneLap(name, "RaceRegime", 3, engine);
        TrackLayout layout = *TrackLayoutFile::Load(SceneryScenes::LayoutsFolder(), name);
        RoadPath path(layout);
        std::printf("%-20s lap of %.0f m in %.1f s (%.0f km/h average)\n", name.c_str(), path.Length(),
                    lap.simulated, path.Length() / std::max(lap.simulated - 3, 1.0f) * 3.6f);
        EXPECT_TRUE(lap.finished);
        // Nobody fell through the road or off the map for good.
        EXPECT_GT(lap.lowest, TrackBuilder::Build(layout).GroundHeight - 1);
    }
}
