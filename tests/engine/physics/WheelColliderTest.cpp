// Stories of the wheel collider on a test car.
#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// GoogleTest builds a new fixture for each test, so a story starts with its own scene. Stories
// that compare several set-ups create a further local scene for each one.
struct WheelStory : ::testing::Test {
    PhysicsScene scene;

    // The car rolling freely straight ahead at `speed` m/s, wheels spun up to match.
    void Launch(TestCar& car, float speed) {
        // Only the body is given speed; the half second that follows lets ground friction bring
        // the wheels up to it.
        car.body->SetVelocity(car.forward() * speed);
        scene.Run(0.5f);
    }
    // Gives the size of the slip without its sign. A wheel off the ground counts as zero, so an
    // upper limit on the result also passes in the air, while a lower limit proves contact.
    static float Slip(const WheelCollider* wheel, bool sideways) {
        WheelHit hit;
        if (!wheel->GetGroundHit(hit)) return 0.0f;
        return std::fabs(sideways ? hit.sidewaysSlip : hit.forwardSlip);
    }
};

TEST_F(WheelStory, ACarAtRestSettlesAtTheTargetPositionAndStaysStill) {
    scene.Ground();
    TestCar car;
    car.root->transform()->SetPosition({0, TestCar::RestHeight + 0.05f, 0}); // dropped from a little higher
    scene.Run(3.0f);
    Vector3 settled = car.position();
    EXPECT_NEAR(settled.y, TestCar::RestHeight, 0.01f);
    for (WheelCollider* wheel : car.wheels) {
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        // At rest the suspension must carry just the wheel's share of the weight, within 2
        // percent.
        EXPECT_NEAR(hit.force, wheel->sprungMass() * 9.81f, 0.02f * wheel->sprungMass() * 9.81f);
        EXPECT_LT(std::fabs(hit.forwardSlip) + std::fabs(hit.sidewaysSlip), 1e-3f);
    }
    // A slow creep would not show in three seconds, so the car is watched for a minute more.
    scene.Run(60.0f);
    EXPECT_LT(Vector3::Distance(car.position(), settled), 0.01f);
    EXPECT_LT(car.body->velocity().magnitude(), 0.01f);
}

TEST_F(WheelStory, MotorTorqueSpinsTheWheelsUpAndDrivesTheCarStraight) {
    scene.Ground();
    TestCar car;
    scene.Run(1.0f);
    car.SetMotor(400.0f);
    scene.Run(4.0f);
    float speed = car.ForwardSpeed();
    EXPECT_GT(speed, 5.0f);
    // Speed over circumference gives turns per second, and 60 turns that into rpm: one
    // circumference a second is 60 rpm.
    float rollingRpm = speed / (2.0f * Mathf::PI * TestCar::Radius) * 60.0f;
    // A driven tyre has to slip to push the car, so the rear wheel gets a wider margin than the
    // rolling front one.
    EXPECT_NEAR(car.wheels[2]->rpm(), rollingRpm, 0.15f * rollingRpm);
    EXPECT_NEAR(car.wheels[0]->rpm(), rollingRpm, 0.05f * rollingRpm); // front wheels just roll
    EXPECT_LT(std::fabs(car.position().x), 0.05f);
}

TEST_F(WheelStory, BrakesStopTheCarAndHoldIt) {
    scene.Ground();
    TestCar car;
    Launch(car, 20.0f);
    float start = car.position().z;
    car.SetBrake(2500.0f);
    scene.Run(6.0f);
    EXPECT_LT(car.body->velocity().magnitude(), 0.01f);
    // Stopping from 20 m/s within 40 m means an average deceleration of at least 20 * 20 / (2 *
    // 40) = 5 m/s².
    EXPECT_LT(car.position().z - start, 40.0f);
    // Compared exactly: a braked wheel must be locked, not merely turning very slowly.
    EXPECT_EQ(car.wheels[0]->rpm(), 0.0f);
    Vector3 stopped = car.position();
    scene.Run(5.0f);
    EXPECT_LT(Vector3::Distance(car.position(), stopped), 0.005f);
}

TEST_F(WheelStory, LockedRearWheelsSlideAndTheirSlipsRise) {
    scene.Ground();
    TestCar car;
    Launch(car, 20.0f);
    EXPECT_LT(Slip(car.wheels[2], false), 0.05f);
    car.SetRearBrake(20000.0f);
    // Weakens the rear tyres sideways: the peak is 0.5 * 0.5 = 0.25 and the flat part 0.4 * 0.5 =
    // 0.2.
    car.wheels[2]->SetSidewaysFriction({0.2f, 0.5f, 0.5f, 0.4f, 0.5f});
    car.wheels[3]->SetSidewaysFriction({0.2f, 0.5f, 0.5f, 0.4f, 0.5f});
    scene.Run(0.3f);
    EXPECT_EQ(car.wheels[2]->rpm(), 0.0f);
    // With the rim at zero the slip is (0 - v) / v = -1, which Slip returns as 1.
    EXPECT_GT(Slip(car.wheels[2], false), 0.9f); // a locked tyre slides over the ground
    EXPECT_LT(Slip(car.wheels[0], false), 0.1f); // the free front ones still roll
    EXPECT_LT(car.ForwardSpeed(), 19.5f);
}

TEST_F(WheelStory, ASidewaysThrowAtSpeedMakesASidewaysSlipThatDecays) {
    scene.Ground();
    TestCar car;
    Launch(car, 15.0f);
    car.body->SetVelocity(car.body->velocity() + car.right() * 5.0f);
    // A single step, so that the slip is read before the tyres have had time to wear it down. 5
    // m/s sideways on 15 m/s forward is an angle of about 0.32 rad.
    scene.engine.StepPhysics();
    float first = Slip(car.wheels[0], true);
    EXPECT_GT(first, 0.2f);
    scene.Run(2.0f);
    EXPECT_LT(Slip(car.wheels[0], true), 0.02f);
    EXPECT_LT(std::fabs(car.SidewaysSpeed()), 0.1f);
    // The throw must end in a slide, not in the car tipping over.
    EXPECT_GT(car.root->transform()->up().y, 0.99f);
}

TEST_F(WheelStory, HalfStiffnessHalvesTheTyreForces) {
    // Returns the sideways speed lost in a tenth of a second. Each call builds its own scene and
    // car, so the two runs differ in nothing but stiffness.
    auto sidewaysLoss = [](float stiffness) {
        PhysicsScene s;
        s.Ground();
        TestCar car;
        s.Run(1.0f);
        for (WheelCollider* wheel : car.wheels) {
            // The curve is read back, changed in one field and set again, which keeps the car's
            // own slips and values.
            WheelFrictionCurve curve = wheel->sidewaysFriction();
            curve.stiffness = stiffness;
            wheel->SetSidewaysFriction(curve);
        }
        // Without forward speed the slip angle is large and hardly changes while the car slows, so
        // the loss of speed follows the stiffness.
        car.body->SetVelocity(car.right() * 8.0f); // sliding flat out sideways
        s.Run(0.1f);
        return 8.0f - car.SidewaysSpeed();
    };
    float full = sidewaysLoss(1.0f), half = sidewaysLoss(0.5f);
    // Guards the ratio below: if the tyres hardly gripped, dividing two tiny losses would say
    // nothing.
    EXPECT_GT(full, 0.3f);
    EXPECT_NEAR(half / full, 0.5f, 0.05f);
}

TEST_F(WheelStory, BrakedCarsStandStillOnSlopesAndBanking) {
    struct Case {
        const char* ground;
        Quaternion tilt;
        bool rearOnly; // the handbrake
    };
    const Case cases[] = {
        {"15 degree slope, nose up", Quaternion::AngleAxis(-15.0f, Vector3::right()), true},
        {"15 degree slope, nose down", Quaternion::AngleAxis(15.0f, Vector3::right()), true},
        {"30 degree banking", Quaternion::AngleAxis(30.0f, Vector3::forward()), false},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        s.Ground(Vector3::zero(), c.tilt);
        // The car gets the same tilt as the ground, so it starts square to the surface.
        TestCar car(Vector3::zero(), c.tilt);
        if (c.rearOnly)
            car.SetRearBrake(3000.0f);
        else
            car.SetBrake(3000.0f);
        s.Run(3.0f);
        Vector3 parked = car.position();
        // The parked position is taken after three seconds of settling; the minute that follows
        // would reveal creeping downhill.
        s.Run(60.0f);
        EXPECT_LT(Vector3::Distance(car.position(), parked), 0.01f) << c.ground;
        // A dot product above 0.99 keeps the car's up axis within about 8 degrees of the surface
        // normal.
        EXPECT_GT(Vector3::Dot(car.root->transform()->up(), c.tilt * Vector3::up()), 0.99f) << c.ground;
    }
}

TEST_F(WheelStory, StaysOnItsWheelsAt250KilometresPerHourAndAlongBanking) {
    struct Case {
        const char* ground;
        Quaternion tilt;
        float speed; // m/s
    };
    for (const Case& c :
         {Case{"flat", Quaternion::identity(), 250.0f / 3.6f},
          Case{"30 degree banking", Quaternion::AngleAxis(30.0f, Vector3::forward()), 25.0f}}) {
        PhysicsScene s;
        s.Ground(Vector3::zero(), c.tilt);
        TestCar car(Vector3::zero(), c.tilt);
        s.Run(0.5f);
        car.body->SetVelocity(car.forward() * c.speed);
        car.SetMotor(300.0f);
        // Stepping one at a time stops the test at the first step that gives a non-finite
        // position, instead of after the whole run.
        for (int step = 0; step < 250; ++step) {
            s.engine.StepPhysics();
            ASSERT_TRUE(std::isfinite(car.position().magnitude())) << c.ground;
        }
        Vector3 up = c.tilt * Vector3::up();
        EXPECT_GT(Vector3::Dot(car.root->transform()->up(), up), 0.99f) << c.ground;
        // The car may lose at most a tenth of its speed: on the flat it starts at 250 / 3.6, about
        // 69.4 m/s, and must stay above 62.5.
        EXPECT_GT(car.ForwardSpeed(), 0.9f * c.speed) << c.ground;
        // Holding the car against the bank takes a slip angle of a few degrees, no more.
        EXPECT_LT(std::fabs(car.SidewaysSpeed()), 0.1f * c.speed) << c.ground;
        for (WheelCollider* wheel : car.wheels)
            EXPECT_TRUE(wheel->isGrounded()) << c.ground;
    }
}

TEST_F(WheelStory, AWheelKnowsItsBodyAsSoonAsItIsAdded) {
    TestCar car; // no step yet
    // The wheel must find its body on being added, not at the first step.
    for (WheelCollider* wheel : car.wheels)
        EXPECT_EQ(wheel->attachedRigidBody(), car.body);
}

TEST_F(WheelStory, NoInputEverMakesANaN) {
    scene.Ground();
    TestCar car;
    // A fixed seed repeats the same inputs on each run with the same standard library, so a
    // failing step can be reached again.
    std::mt19937 random(1234);
    auto any = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    const float wild[] = {0.0f,
                          -1.0f,
                          1e9f,
                          -1e9f,
                          std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity()};
    // About one value in ten is taken from the wild list. The cast cuts 0 to 5.99 down to an index
    // of 0 to 5, so the bound must stay below the list's six entries.
    auto maybeWild = [&](float lo, float hi) {
        return any(0, 1) < 0.1f ? wild[static_cast<size_t>(any(0, 5.99f))] : any(lo, hi);
    };
    for (int step = 0; step < 1500; ++step) {
        for (WheelCollider* wheel : car.wheels) {
            wheel->SetSteerAngle(maybeWild(-60, 60));
            wheel->SetMotorTorque(maybeWild(-5000, 5000));
            wheel->SetBrakeTorque(maybeWild(0, 20000));
            // Braced arguments are evaluated from left to right, which keeps the order of random
            // draws fixed.
            wheel->SetForwardFriction(
                {maybeWild(0, 2), maybeWild(0, 5), maybeWild(0, 3), maybeWild(0, 5), maybeWild(0, 2)});
            wheel->SetSidewaysFriction(
                {maybeWild(0, 2), maybeWild(0, 5), maybeWild(0, 3), maybeWild(0, 5), maybeWild(0, 2)});
            // Dimensions and springs change at step 0 and then every hundredth step, so the car
            // also runs for a while on each odd set-up.
            if (step % 100 == 0) {
                wheel->SetSuspensionSpring({maybeWild(0, 90000), maybeWild(0, 20000), maybeWild(0, 1)});
                wheel->SetRadius(maybeWild(0.05f, 1.0f));
                wheel->SetMass(maybeWild(0.1f, 100));
                wheel->SetSuspensionDistance(maybeWild(0, 0.5f));
                wheel->SetForceAppPointDistance(maybeWild(-0.5f, 1));
            }
        }
        scene.engine.StepPhysics();
        // One NaN or infinity makes the whole sum non-finite, so a single check covers the three
        // values.
        ASSERT_TRUE(std::isfinite(car.position().magnitude() + car.body->velocity().magnitude() +
                                  car.body->angularVelocity().magnitude()))
            << "step " << step;
        for (WheelCollider* wheel : car.wheels) {
            WheelHit hit;
            Vector3 pose;
            Quaternion spin;
            wheel->GetWorldPose(pose, spin);
            ASSERT_TRUE(std::isfinite(wheel->rpm() + pose.magnitude() + spin.w)) << "step " << step;
            if (wheel->GetGroundHit(hit)) {
                ASSERT_TRUE(std::isfinite(hit.force + hit.forwardSlip + hit.sidewaysSlip)) << "step " << step;
            }
        }
    }
}

TEST_F(WheelStory, AWheelWithoutARigidBodySaysSoAndDoesNothing) {
    scene.Ground();
    // Capturing starts before the wheel exists, so a warning given on adding it would be caught as
    // well as one from a step.
    LogCapture log;
    GameObject* loose = GameObject::Create("Loose");
    loose->transform()->SetPosition({0, 0.6f, 0});
    auto* wheel = loose->AddComponent<WheelCollider>();
    wheel->SetMotorTorque(500.0f);
    scene.Run(1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "WheelCollider without attached RigidBody"));
    EXPECT_EQ(wheel->attachedRigidBody(), nullptr);
    EXPECT_FALSE(wheel->isGrounded());
    EXPECT_EQ(wheel->rpm(), 0.0f);
    // An exact comparison: without a body nothing may move the object, not even gravity.
    EXPECT_EQ(loose->transform()->position().y, 0.6f);
}

} // namespace
