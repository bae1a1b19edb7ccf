// The car component on the test ground: refused templates, resets, events, handbrake stiffness,
// backfires, the wheels' effects, and slips when a wheel leaves the ground.
#include "vehicle/CarController.h"
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/FXController.h"
#include "vehicle/ProvingGround.h"
#include "vehicle/ScriptedDriver.h"
#include "vehicle/effects/SetColorForMaskMaterial.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr const char* TestCar = "SportCar";

// The regime is dereferenced directly, so the balance data must have loaded first; the fixture's
// SetUp asserts that before a test body runs.
const GameBalance::RegimeSettings& RaceMode() {
    return *B::GameSettings().RaceRegimeSettings();
}

// Gives the tests the same template data the car is built from, so expected torque, ratios and
// centre of mass follow the balance data instead of being copied here. The name must match a
// preset, as the result is used at once.
const CarTemplate& Data(const char* car) {
    return B::Assets().Find<GameBalance::CarPreset>(car)->CarPrefab();
}

// A route that says how far the car has come and where it would be put back.
class FixedProgress final : public CarTrackProgress {
public:
    // Zero means that no correct position has been reached yet, and the controller then refuses
    // the player's reset. The tests set 10 to lift that refusal.
    float Distance = 0;
    // Lies well away from the spawn point and faces along x, so a car put back here differs from a
    // freshly spawned one in both place and heading.
    ResetPoint Point{{50, 0.5f, 50}, {1, 0, 0}};
    float LastCorrectProgressDistance() const override { return Distance; }
    ResetPoint LastCorrectPosition() const override { return Point; }
};

// Hands out one trail object and records what comes back.
class RecordingFX final : public FXController {
public:
    Ref<Transform> Free;
    int Taken = 0, Returned = 0;
    // Lends the single trail and returns null while it is out. Taken counts only successful loans,
    // so a wheel that asks again without need and gets nothing does not raise it.
    Transform* GetTrail(const Vector3& startPos, int) override {
        if (!Free) return nullptr;
        // The pointer has to be read before Reset empties Free, or there would be nothing left to
        // return.
        Transform* t = Free.Get();
        Free.Reset();
        t->SetPosition(startPos);
        ++Taken;
        return t;
    }
    // Unparents the trail from the wheel before storing it, which makes it available to the next
    // GetTrail.
    void SetFreeTrail(Transform* trail, int) override {
        trail->SetParent(nullptr, true);
        Free = trail;
        ++Returned;
    }
};

// GoogleTest builds a new fixture object for each test, so every test starts with its own ground
// and no cars from another one.
class CarControllerTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so unreadable balance data shows
    // up as its own load error and not as odd numbers further down.
    void SetUp() override { ASSERT_EQ(B::LoadError(), ""); }
    ProvingGround::Car Spawn(float x = 0) { return ground.Spawn(TestCar, {x, 0.05f, 0}, 0, RaceMode()); }
    ProvingGround ground;
};

} // namespace

TEST_F(CarControllerTest, ATemplateThatCannotBeDrivenIsRefusedNamingTheCar) {
    struct Case {
        const char* missing;
        // Runs after a complete car has been built and takes away one thing, so a refusal can be
        // put down to that thing alone.
        std::function<void(GameObject&, CarController&)> spoil;
    } cases[] = {
        {"COM", [](GameObject&, CarController& c) { c.COM.Reset(); }},
        {"gear ratios", [](GameObject&, CarController& c) { c.CarConfig.GearsRatio.clear(); }},
        {"MotorTorqueFromRpmCurve",
         [](GameObject&, CarController& c) { c.CarConfig.MotorTorqueFromRpmCurve = {}; }},
    };
    for (const auto& k : cases) {
        Template broken("BrokenCar", [&](GameObject& go) {
            CarBuilder::Build(go, Data(TestCar));
            k.spoil(go, *go.GetComponent<CarController>());
        });
        // Has to exist before Instantiate, because the refusal is logged while the car is being
        // created. Each case gets a new capture, so the error of one case cannot satisfy the check
        // of the next.
        LogCapture log;
        GameObject* go = broken.Instantiate({0, 1, 0}, Quaternion::identity());
        CarController* car = go->GetComponent<CarController>();
        EXPECT_FALSE(car->enabled()) << k.missing;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Car \"BrokenCar\" cannot be driven")) << k.missing;
        DestroyImmediate(go);
    }
}

TEST_F(CarControllerTest, CreationSharesTorqueBuildsRatiosAndSubSteps) {
    ProvingGround::Car car = Spawn();
    ASSERT_TRUE(car);
    CarController& c = *car.Controller;
    const CarConfig& config = Data(TestCar).CarConfig;
    // Both indices are inclusive, hence the + 1: a rear-driven car with wheels 2 to 3 has two
    // driven wheels, and a maximum of 150 would give 75 to each.
    int driven = c.LastDriveWheel() - c.FirstDriveWheel() + 1;
    EXPECT_FLOAT_EQ(c.MaxMotorTorque(), config.MaxMotorTorque / static_cast<float>(driven));
    // The two extra entries are reverse at index 0 and neutral at index 1, so forward gear n sits
    // at n + 1. Three forward gears make a table of five.
    ASSERT_EQ(c.AllGearsRatio().size(), config.GearsRatio.size() + 2);
    EXPECT_FLOAT_EQ(c.AllGearsRatio()[0], config.ReversGearRatio * config.MainRatio);
    EXPECT_EQ(c.AllGearsRatio()[1], 0);
    for (const Wheel& w : c.Wheels()) {
        EXPECT_EQ(w.WheelCollider->vehicleSubSteps().speedThreshold, 40);
        EXPECT_EQ(w.WheelCollider->vehicleSubSteps().stepsBelow, 13);
        EXPECT_EQ(w.WheelCollider->vehicleSubSteps().stepsAbove, 8);
    }
    EXPECT_TRUE(Vector3::Approximately(c.RB()->centerOfMass(), Data(TestCar).COM));
    EXPECT_FALSE(c.CarIsVisible()); // nothing renders headless
}

TEST_F(CarControllerTest, ResetsAreRefusedWithoutAPositionOrWithinFiveSeconds) {
    ProvingGround::Car car = Spawn();
    ASSERT_TRUE(car);
    CarController& c = *car.Controller;
    auto* progress = c.gameObject()->AddComponent<FixedProgress>();
    int resets = 0;
    c.ResetCarAction.Add(this, [&] { ++resets; });
    ground.Step(ProvingGround::StepsIn(5)); // past the first five seconds of game time

    c.ResetPosition(); // no correct position yet
    EXPECT_EQ(resets, 0);

    progress->Distance = 10;
    // Full throttle gets the car into a forward gear and moving, so the checks for neutral, idle
    // speed and zero velocity after the reset have something to undo.
    car.Driver->Vertical = 1;
    ground.Step(ProvingGround::StepsIn(2));
    ASSERT_GT(c.CurrentGear(), 0);
    c.ResetPosition();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(c.CurrentGear(), 0);
    EXPECT_EQ(c.EngineRPM(), c.GetMinRPM());
    EXPECT_EQ(c.RB()->velocity(), Vector3::zero());
    EXPECT_TRUE(Vector3::Approximately(c.transform()->position(), progress->Point.position));
    EXPECT_TRUE(Vector3::Approximately(c.transform()->forward(), Vector3::right()));
    for (const Wheel& w : c.Wheels())
        EXPECT_TRUE(w.StopEmitFX);
    // A reset silences the wheels' effects only until the next step, which must clear the flag
    // again.
    ground.Step();
    for (const Wheel& w : c.Wheels())
        EXPECT_FALSE(w.StopEmitFX);

    ground.Step(ProvingGround::StepsIn(4.5f));
    c.ResetPosition(); // 4.5 s later: refused
    EXPECT_EQ(resets, 1);
    // About 5.5 s have now passed since the accepted reset. The refused call in between must not
    // restart the wait; if it did, only 1 s would count here and this reset would be refused as
    // well.
    ground.Step(ProvingGround::StepsIn(1));
    c.ResetPosition();
    EXPECT_EQ(resets, 2);
}

TEST_F(CarControllerTest, ASecondResetWhileOneWaitsIsRefusedAndTheWheelsGetTheirEffectsBack) {
    // Two touching reset volumes trigger twice in one step.
    ProvingGround::Car car = Spawn();
    ASSERT_TRUE(car);
    CarController& c = *car.Controller;
    c.gameObject()->AddComponent<FixedProgress>()->Distance = 10;
    int resets = 0;
    c.ResetCarAction.Add(this, [&] { ++resets; });
    ground.Step(ProvingGround::StepsIn(5));
    c.ResetPosition();
    // No step runs between the two calls, so the first reset is still waiting to give the effects
    // back. The refused call must leave that pending work alone, or StopEmitFX would stay set
    // after the next step.
    c.ResetPosition();
    EXPECT_EQ(resets, 1);
    ground.Step();
    for (const Wheel& w : c.Wheels())
        EXPECT_FALSE(w.StopEmitFX);
}

TEST_F(CarControllerTest, ACarOutOfTheWorldIsPutBackAtOnceWhateverTheTimeSinceTheLastReset) {
    struct Case {
        const char* where;
        Vector3 at;
        // Says whether the route already has a position. If so the car is expected at the route's
        // reset point, otherwise at the place where it was spawned.
        bool placed;
    } cases[] = {
        {"under the floor", {0, -200, 0}, true},
        {"beyond the side", {5000, 1, 0}, true},
        {"far ahead, before it has a route position", {0, 1, 30000}, false},
    };
    for (const auto& k : cases) {
        ProvingGround::Car car = Spawn();
        ASSERT_TRUE(car) << k.where;
        CarController& c = *car.Controller;
        auto* progress = c.gameObject()->AddComponent<FixedProgress>();
        progress->Distance = k.placed ? 10.0f : 0.0f;
        const Vector3 start = c.transform()->position();
        int resets = 0;
        c.ResetCarAction.Add(this, [&] { ++resets; });
        ground.Step(ProvingGround::StepsIn(5));
        c.ResetPosition(); // one the player asked for just before; refused for want of a position
        // The earlier reset is accepted in the two placed cases and refused in the third, so this
        // is 1, 1 and 0. Comparing with before + 1 fits all three.
        int before = resets;
        // One second is well inside the five-second wait, so in the placed cases the next reset
        // can only happen if leaving the world bypasses that wait.
        ground.Step(ProvingGround::StepsIn(1));
        EXPECT_FALSE(c.IsOutOfWorld()) << k.where;
        c.transform()->SetPosition(k.at);
        c.RB()->SetVelocity({0, -30, 0});
        EXPECT_TRUE(c.IsOutOfWorld()) << k.where;
        ground.Step();
        EXPECT_EQ(resets, before + 1) << k.where;
        Vector3 expected = k.placed ? progress->Point.position : start;
        EXPECT_LT(Vector3::Distance(c.transform()->position(), expected), 0.5f) << k.where;
        EXPECT_FALSE(c.IsOutOfWorld()) << k.where;
        // The handler refers to resets, which ends with this pass of the loop, so it is removed
        // under the same key before the car goes.
        c.ResetCarAction.Remove(this);
        ground.Remove(car);
    }
}

TEST_F(CarControllerTest, AStuckCarThatNeverReachedTheRouteGoesBackToItsStartButThePlayersResetWaits) {
    // Overturned on the grid before the start line, where no route position has been taken yet.
    ProvingGround::Car car = Spawn();
    ASSERT_TRUE(car);
    CarController& c = *car.Controller;
    // Distance stays 0 throughout, so the car never has a route position to return to.
    c.gameObject()->AddComponent<FixedProgress>();
    const Vector3 start = c.transform()->position();
    int resets = 0;
    c.ResetCarAction.Add(this, [&] { ++resets; });
    ground.Step(ProvingGround::StepsIn(5));
    // Half a turn about z points the car's up axis straight down, and the move takes it clearly
    // off its start, so both position and attitude have to be restored.
    c.transform()->SetPositionAndRotation({3, 0.6f, 12}, Quaternion::Euler(0, 0, 180));
    // The five seconds are already over, so the missing route position is the only ground for this
    // refusal.
    c.ResetPosition();
    EXPECT_EQ(resets, 0);
    c.ResetStuckCar();
    EXPECT_EQ(resets, 1);
    EXPECT_LT(Vector3::Distance(c.transform()->position(), start), 0.1f);
    // An upright car gives 1 and an overturned one -1; 0.99 allows a lean of about 8 degrees.
    EXPECT_GT((c.transform()->rotation() * Vector3::up()).y, 0.99f);
    c.ResetStuckCar(); // and the five seconds between resets hold for it too
    EXPECT_EQ(resets, 1);
}

TEST_F(CarControllerTest, PaintReachesEveryPaintablePartAndPartsBuiltLaterTakeIt) {
    ProvingGround::Car car = Spawn();
    ASSERT_TRUE(car);
    CarController& c = *car.Controller;
    // Hangs a paintable part under the car without telling the controller about it. Door and
    // SpareBonnet are never passed to AddPaintable, so SetColor has to find them among the
    // children by itself.
    auto part = [&](const char* name, bool active) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(c.transform(), false);
        go->SetActive(active);
        auto* renderer =
            go->AddComponent<MeshRenderer>(Primitives::Box({1, 1, 1}), std::make_shared<Material>());
        go->AddComponent<SetColorForMaskMaterial>();
        return renderer;
    };
    MeshRenderer* door = part("Door", true);
    MeshRenderer* spare = part("SpareBonnet", false); // inactive parts are painted too
    const CarColorPreset red({0.9f, 0.1f, 0.1f, 1}, 0.7f), blue({0.1f, 0.2f, 0.9f, 1}, 0.3f);
    c.SetColor(red);
    EXPECT_EQ(door->color(), red.Color());
    EXPECT_EQ(spare->color(), red.Color());
    EXPECT_FLOAT_EQ(door->smoothness(), 0.7f);

    // Built after the parts were gathered: it joins them in the car's paint.
    MeshRenderer* wing = part("Wing", true);
    // Must apply the current paint at once, as the check for red comes before any further
    // SetColor. The later change to blue shows that the part was also kept, not just painted once.
    c.AddPaintable(*wing->GetComponent<SetColorForMaskMaterial>());
    EXPECT_EQ(wing->color(), red.Color());
    c.SetColor(blue);
    for (MeshRenderer* r : {door, spare, wing})
        EXPECT_EQ(r->color(), blue.Color()) << r->gameObject()->name();
}

TEST_F(CarControllerTest, HandbrakeSoftensTheRearTyresAndLocksTheRearWheels) {
    ProvingGround::Car car = Spawn();
    ASSERT_TRUE(car);
    CarController& c = *car.Controller;
    const CarDriftConfig drift = RaceMode().CarDriftConfig();
    car.Driver->HandBrake = true;
    ground.Step();
    WheelCollider& rear = *c.GetRearLeftWheel().WheelCollider;
    WheelCollider& front = *c.GetFrontLeftWheel().WheelCollider;
    EXPECT_FLOAT_EQ(rear.forwardFriction().stiffness, drift.HandBrakeForwardStiffness);
    EXPECT_FLOAT_EQ(rear.sidewaysFriction().stiffness, drift.HandBrakeSidewaysStiffness);
    EXPECT_FLOAT_EQ(front.sidewaysFriction().stiffness, 1);
    // The softer tyres are required after the first step already, the locking brake torque only
    // after this second one.
    ground.Step();
    EXPECT_EQ(rear.brakeTorque(), c.GetCarConfig().MaxBrakeTorque);
    EXPECT_EQ(front.brakeTorque(), 0);
    car.Driver->HandBrake = false;
    ground.Step();
    EXPECT_FLOAT_EQ(rear.sidewaysFriction().stiffness, 1);
}

TEST_F(CarControllerTest, EveryBackfireEmitsTwoParticlesPerEmitter) {
    Template withFlames("FlameCar", [](GameObject& go) {
        CarBuilder::Build(go, Data(TestCar));
        auto& car = *go.GetComponent<CarController>();
        for (const char* name : {"ExhaustLeft", "ExhaustRight"}) {
            GameObject* pipe = GameObject::Create(name);
            pipe->transform()->SetParent(go.transform(), false);
            car.BackFireParticles.push_back(pipe->AddComponent<ParticleEmitter>());
        }
    });
    GameObject* go = withFlames.Instantiate({0, 0.05f, 0}, Quaternion::identity());
    CarController& car = *go->GetComponent<CarController>();
    int backfires = 0;
    car.BackFireAction.Add(this, [&] { ++backfires; });
    // Raised by hand, so the test does not depend on revving the engine until it backfires. Two
    // calls at two particles each leave four on every emitter.
    car.BackFireAction.Invoke();
    car.BackFireAction.Invoke();
    EXPECT_EQ(backfires, 2);
    for (const auto& emitter : car.BackFireParticles)
        EXPECT_EQ(emitter->particleCount(), 4);
}

TEST_F(CarControllerTest, ATrailIsTakenWhileAWheelSlidesAndGivenBackWhenEffectsStop) {
    GameObject* fxObject = GameObject::Create("FX");
    // Nothing hands this object to the car, so it is put in place before the car is spawned and
    // its wheels ask for a trail.
    auto* fx = fxObject->AddComponent<RecordingFX>();
    fx->Free = GameObject::Create("Trail")->transform();
    ProvingGround::Car car = Spawn();
    ASSERT_TRUE(car);
    Wheel& w = car.Controller->Wheels()[0];
    // Slips are averages of absolute values and so never negative, which puts even a wheel at rest
    // above -1.
    w.SlipForGenerateParticle = -1; // any slip counts as sliding
    w.TrailOffset = {0, 0.05f, 0};
    w.UpdateVisual(false);
    ASSERT_EQ(fx->Taken, 1);
    ASSERT_NE(w.Trail(), nullptr);
    EXPECT_EQ(w.Trail()->parent(), w.WheelCollider->transform());
    w.UpdateVisual(false); // keeps the one it has
    EXPECT_EQ(fx->Taken, 1);
    // The slip is still above the threshold here, so the flag alone has to make the wheel give its
    // trail back.
    w.StopEmitFX = true;
    w.UpdateVisual(false);
    EXPECT_EQ(fx->Returned, 1);
    EXPECT_EQ(w.Trail(), nullptr);
    // The trail is back in Free by now, so Taken staying at 1 comes from the strict comparison and
    // not from an empty supply.
    w.SlipForGenerateParticle = w.CurrentMaxSlip(); // equal is not above: no new trail
    w.StopEmitFX = false;
    w.UpdateVisual(false);
    EXPECT_EQ(fx->Taken, 1);
}

TEST_F(CarControllerTest, SlipsDropToZeroTheStepAWheelLeavesTheGround) {
    ProvingGround::Car car = Spawn();
    ASSERT_TRUE(car);
    CarController& c = *car.Controller;
    // Driving first gives the wheels slip to lose; on a car at rest the zeros below could hold
    // without any drop.
    car.Driver->Vertical = 1;
    ground.Step(ProvingGround::StepsIn(1));
    c.transform()->SetPosition(c.transform()->position() + Vector3{0, 5, 0}); // lifted off the ground
    ground.Step(); // the wheels find no ground in this step's physics...
    ground.Step(); // ...and the car reads that in the next
    for (const Wheel& w : c.Wheels()) {
        // Exactly zero is expected because an airborne wheel skips the running average. Averaging
        // with zero would only halve the value, turning 0.4 into 0.2.
        EXPECT_EQ(w.CurrentForwardSleep(), 0);
        EXPECT_EQ(w.CurrentSidewaysSleep(), 0);
    }
}

TEST_F(CarControllerTest, AResetTriggerRaisesCollisionWithNoRecordEvenWhenTheResetIsRefused) {
    ProvingGround::Car car = Spawn();
    ASSERT_TRUE(car);
    int nullCollisions = 0, resets = 0;
    car.Controller->CollisionAction.Add(this,
                                        [&](CarController&, const Collision* c) { nullCollisions += !c; });
    car.Controller->ResetCarAction.Add(this, [&] { ++resets; });
    GameObject* trigger = GameObject::Create("ResetVolume");
    trigger->SetTag(CarController::ResetTriggerTag);
    Collider& volume = *trigger->AddComponent<BoxCollider>();
    // Delivered straight to the car's object, so no overlap in the physics and no step is needed.
    car.Controller->gameObject()->SendTriggerEnter(volume);
    EXPECT_EQ(nullCollisions, 1);
    EXPECT_EQ(resets, 0); // no progress component: refused
}
