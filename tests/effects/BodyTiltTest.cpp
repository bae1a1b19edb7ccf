// The body roll: the table of slide angle and speed to roll, and the body turned by it on a real car.
#include "vehicle/effects/BodyTilt.h"
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderWorld.h"
#include "vehicle/CarController.h"
#include "vehicle/ProvingGround.h"

#include <gtest/gtest.h>

namespace {

TEST(BodyTilt, RollLeansAgainstTheSlideGrowingWithSpeedUpToItsLimit) {
    Engine engine;
    auto* tilt = GameObject::Create("Car")->AddComponent<BodyTilt>(); // the defaults: 10°, 0.2, 0.4, 60 km/h
    struct Case {
        float speed; // m/s
        float angle; // velocity angle, degrees
        float kmh;   // km/h
        float roll;  // degrees
    } cases[] = {
        {0.99f, 30, 60, 0},                     // below 1 m/s the body sits level
        {20, 10, 60, -2},                       // forwards: -angle x 0.2
        {20, -10, 60, 2},   {20, 10, 30, -1},   // half the full-roll speed: half the roll
        {20, 10, 120, -2},                      // beyond it: no more
        {20, 80, 60, -10},                      // limited to MaxAngle
        {20, 180, 60, 0},                       // straight backwards: w = 0
        {20, 170, 60, -4},                      // w = -10, x 0.4
        {20, -170, 60, 4},                      // w = 10
        {20, -180, 60, 0},  {20, 100, 60, -10}, // w = -80 x 0.4 = -32, limited
        {20, -90, 60, 10},                      // -90 counts as backwards: w = 90 x 0.4, limited
    };
    for (const Case& c : cases)
        EXPECT_NEAR(tilt->RollFor(c.speed, c.angle, c.kmh), c.roll, 1e-4f)
            << c.speed << " m/s, " << c.angle << " deg, " << c.kmh << " km/h";
}

TEST(BodyTilt, TheVisibleBodyRollsAboutItsForwardAxisOnly) {
    ASSERT_EQ(B::LoadError(), "");
    ProvingGround ground;
    RenderWorld::InstallHeadless(ground.Engine()); // cars roll their bodies only where something draws
    ProvingGround::Car car =
        ground.Spawn("SportCar", {0, 0.05f, 0}, 0, *B::GameSettings().RaceRegimeSettings());
    ASSERT_TRUE(car);
    auto* tilt = car.Controller->GetComponent<BodyTilt>();
    ASSERT_NE(tilt, nullptr);
    ASSERT_TRUE(tilt->Body);
    // Sliding: moving ahead and to the right of the nose at about 50 km/h.
    car.Controller->RB()->SetVelocity(Vector3{4, 0, 13});
    ground.Step();
    ground.Engine().StepFrame(0.001f); // a frame, no physics step
    const CarController& c = *car.Controller;
    ASSERT_GT(c.VelocityAngle(), 5);
    EXPECT_FLOAT_EQ(tilt->Angle(), tilt->RollFor(c.CurrentSpeed(), c.VelocityAngle(), c.SpeedInHour()));
    EXPECT_LT(tilt->Angle(), 0);
    const Vector3 euler = tilt->Body->localEulerAngles();
    EXPECT_NEAR(euler.x, 0, 1e-3f);
    EXPECT_NEAR(euler.y, 0, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, euler.z), tilt->Angle(), 1e-3f);
}

} // namespace
