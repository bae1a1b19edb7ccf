// Stories of a car on the test ground: how it launches, drives straight, brakes, stands and slides.
#include "balance/B.h"
#include "balance/DriftRegimeSettings.h"
#include "balance/GameSettings.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/CarController.h"
#include "vehicle/CarManoeuvres.h"
#include "vehicle/ScriptedDriver.h"
#include "vehicle/TestGround.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const GameBalance::RegimeSettings& RaceMode() {
    return *B::GameSettings().RaceRegimeSettings();
}
const GameBalance::RegimeSettings& DriftMode() {
    return *B::GameSettings().DriftRegimeSettings();
}

// The car the stories drive: an ordinary road car.
constexpr const char* StoryCar = "SportCar";

class DrivingStory : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(B::LoadError(), ""); }
    ProvingGround ground;
};

} // namespace

TEST_F(DrivingStory, FullThrottleFromRestPasses100AndShiftsUpInOrder) {
    CarManoeuvres::LaunchResult r = CarManoeuvres::Launch(ground, StoryCar, RaceMode(), 25);
    EXPECT_GT(r.ZeroTo100, 0);
    ASSERT_GE(r.GearOrder.size(), 3u);
    // From neutral up through the gears, one at a time and never back down.
    for (std::size_t i = 1; i < r.GearOrder.size(); ++i)
        EXPECT_EQ(r.GearOrder[i], r.GearOrder[i - 1] + 1) << "change " << i;
}

TEST_F(DrivingStory, DrivesStraightWithNoInput) {
    ProvingGround::Car car = ground.Spawn(StoryCar, {0, 0.05f, 0}, 0, RaceMode());
    ASSERT_TRUE(car);
    RigidBody& body = *car.Controller->RB();
    Vector3 start = body.position();
    car.Driver->Vertical = 1;
    float sideways = 0;
    for (int i = 0; i < ProvingGround::StepsIn(60) && body.position().z - start.z < 200; ++i) {
        ground.Step();
        sideways = std::max(sideways, std::fabs(body.position().x - start.x));
    }
    EXPECT_GE(body.position().z - start.z, 200);
    EXPECT_LT(sideways, 0.5f);
}

TEST_F(DrivingStory, BrakesFrom100ToRestWithin60Metres) {
    float distance = CarManoeuvres::BrakingDistance(ground, StoryCar, RaceMode());
    EXPECT_GT(distance, 0);
    EXPECT_LT(distance, 60);
}

TEST_F(DrivingStory, StandsStillForAMinuteOnTheFlatAndOnTheSlopeWithTheHandbrake) {
    struct Case {
        const char* where;
        Vector3 at;
        bool handBrake;
    } cases[] = {
        {"flat", {-50, 0.05f, 0}, false},
        {"15 degree slope", TestGround::SlopePoint(100) + Vector3{0, 0.05f, 0}, true},
    };
    for (const auto& k : cases) {
        // Nose up the slope: heading 0 is +z, the way the slope rises.
        ProvingGround::Car car = ground.Spawn(StoryCar, k.at, 0, RaceMode(), 0);
        ASSERT_TRUE(car) << k.where;
        car.Driver->HandBrake = k.handBrake;
        ground.Step(ProvingGround::StepsIn(3)); // settle on the suspension first
        Vector3 start = car.Controller->RB()->position();
        ground.Step(ProvingGround::StepsIn(60));
        EXPECT_LT(Vector3::Distance(start, car.Controller->RB()->position()), 0.01f) << k.where;
        ground.Remove(car);
    }
}

TEST_F(DrivingStory, AMinuteFlatOutStaysFiniteAndOnItsWheels) {
    CarManoeuvres::LaunchResult r = CarManoeuvres::Launch(ground, StoryCar, RaceMode(), 60);
    EXPECT_TRUE(r.AllFinite);
    EXPECT_TRUE(r.StayedUpright);
    EXPECT_GT(r.TopSpeed, 150);
}

TEST_F(DrivingStory, HandbrakeAt80InDriftModeStartsASlideTheDriverHoldsAndRecovers) {
    CarManoeuvres::SlideResult r = CarManoeuvres::HandbrakeSlide(ground, StoryCar, DriftMode());
    EXPECT_GT(r.MaxSlideAngle, 20);
    EXPECT_LT(r.MaxSlideAngle, 90); // held: it never spun round
    EXPECT_TRUE(r.Recovered);
}

TEST_F(DrivingStory, BrakingGroundSlowsTheCarToItsTargetSpeedAndNoFurther) {
    // Up to speed before the patch, then on across it with part throttle: more than enough to beat the
    // air and tyres at the target speed, less than the patch's four-wheel braking above it.
    ProvingGround::Car car = ground.Spawn(StoryCar, {TestGround::BrakingPatchX, 0.05f, -400}, 0, RaceMode());
    ASSERT_TRUE(car);
    CarController& c = *car.Controller;
    ASSERT_TRUE(CarManoeuvres::DriveUpTo(ground, car, 80, 30));
    car.Driver->Vertical = 0.4f;
    while (c.RB()->position().z < 10)
        ground.Step();
    ground.Step(ProvingGround::StepsIn(15));
    float target = c.GetCarConfig().TargetSpeedIfBrakingGround;
    EXPECT_LT(c.SpeedInHour(), target + 5);
    EXPECT_GT(c.SpeedInHour(), target - 5);
}
