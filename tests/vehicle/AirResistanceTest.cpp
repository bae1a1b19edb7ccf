// The air bounds a car's top speed: flat out on the test ground the car settles at a steady speed below
// what its gearing allows, and more drag settles it lower.
#include "vehicle/AirResistance.h"
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/CarController.h"
#include "vehicle/CarManoeuvres.h"
#include "vehicle/ScriptedDriver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TopSpeedRun {
    float Before = 0; // km/h five seconds before the end
    float End = 0;    // km/h at the end
};

TopSpeedRun FlatOut(ProvingGround& ground, float dragFactor) {
    TopSpeedRun run;
    ProvingGround::Car car =
        ground.Spawn("SportCar", {0, 0.05f, 0}, 0, *B::GameSettings().RaceRegimeSettings());
    if (!car) return run;
    auto* air = car.Controller->GetComponent<AirResistance>();
    if (!air) return run;
    air->DragArea *= dragFactor;
    car.Driver->Vertical = 1;
    ground.Step(ProvingGround::StepsIn(55));
    run.Before = car.Controller->SpeedInHour();
    ground.Step(ProvingGround::StepsIn(5));
    run.End = car.Controller->SpeedInHour();
    ground.Remove(car);
    return run;
}

// Top speed the car's top gear allows at its highest engine speed, km/h.
float GearLimit(const CarController& car) {
    const CarConfig& config = car.GetCarConfig();
    float ratio = config.GearsRatio.back() * config.MainRatio;
    float radius = car.Wheels()[0].WheelCollider->radius();
    return config.MaxRPM / ratio * 2 * Mathf::PI / 60 * radius * B::SpeedInHourMultiplier;
}

} // namespace

TEST(AirResistanceStory, TopSpeedSettlesBelowTheGearingAndFallsWithMoreDrag) {
    ASSERT_EQ(B::LoadError(), "");
    ProvingGround ground;
    float gearLimit = 0;
    {
        ProvingGround::Car car =
            ground.Spawn("SportCar", {0, 0.05f, 0}, 0, *B::GameSettings().RaceRegimeSettings());
        ASSERT_TRUE(car);
        ASSERT_NE(car.Controller->GetComponent<AirResistance>(), nullptr);
        gearLimit = GearLimit(*car.Controller);
        ground.Remove(car);
    }
    TopSpeedRun asBuilt = FlatOut(ground, 1);
    TopSpeedRun doubled = FlatOut(ground, 2);
    for (const TopSpeedRun& run : {asBuilt, doubled}) {
        EXPECT_GT(run.End, 100);
        EXPECT_LT(std::fabs(run.End - run.Before), 2.0f) << "still accelerating at " << run.End;
        EXPECT_LT(run.End, gearLimit * 0.95f);
    }
    // Drag power grows with the cube of speed: twice the drag costs a clear share of the top speed, though
    // less than the cube root of 2 since the engine's power and the wheels' own losses change with speed too.
    EXPECT_LT(doubled.End, asBuilt.End * 0.95f);
    EXPECT_GT(doubled.End, asBuilt.End * 0.7f);
}
