// Rules of the car that change how it drives and what it shows, checked on a real car: the steering
// follows the driver at its rate whoever calls and however often, and the wheels' slips are a running
// average of what the tyres report that drops to nothing the moment a wheel leaves the ground.
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/CarController.h"
#include "vehicle/ProvingGround.h"
#include "vehicle/ScriptedDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const GameBalance::RegimeSettings& RaceMode() {
    return *B::GameSettings().RaceRegimeSettings();
}

class DrivingRules : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(B::LoadError(), "");
        car = ground.Spawn("SportCar", {0, 0.05f, 0}, 0, RaceMode());
        ASSERT_TRUE(car);
    }
    ProvingGround ground;
    ProvingGround::Car car;
};

} // namespace

TEST_F(DrivingRules, TheSteeringMovesAtMostItsRatePerCallOverThatCallsTime) {
    CarController& c = *car.Controller;
    const float rate = RaceMode().CarDriftConfig().SteerAngleChangeSpeed;
    // At a standstill the speed multiplier (when on) is at its top.
    const CarDriftConfig& drift = RaceMode().CarDriftConfig();
    const float lock = c.GetCarConfig().MaxSteerAngle *
                       (drift.EnableSteerAngleMultiplier
                            ? std::clamp(1.0f, drift.MinSteerAngleMultiplier, drift.MaxSteerAngleMultiplier)
                            : 1.0f);
    ASSERT_GT(rate, 0);
    // A computer driver calls once per physics step, the player once per frame.
    struct Case {
        const char* caller;
        float seconds;
    } cases[] = {{"physics step", 0}, {"frame of 0.1 s", 0.1f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.caller);
        const float dt = k.seconds > 0 ? k.seconds : Time::fixedDeltaTime();
        auto call = [&](float horizontal) {
            if (k.seconds > 0) {
                car.Driver->SetEnabled(false);
                ground.Engine().StepFrame(k.seconds);
                c.UpdateControls(horizontal, 0, false);
            } else {
                car.Driver->SetEnabled(true);
                car.Driver->Horizontal = horizontal;
                ground.Step();
            }
        };
        call(0);
        for (int i = 0; i < 200 && std::fabs(c.CurrentSteerAngle()) > 0; ++i)
            call(0);
        ASSERT_EQ(c.CurrentSteerAngle(), 0);
        // Full right from straight ahead: one rate's worth per call until the lock, never past it.
        float before = 0;
        for (int i = 0; i < 200 && c.CurrentSteerAngle() < lock; ++i) {
            call(1);
            EXPECT_NEAR(c.CurrentSteerAngle() - before, std::min(rate * dt, lock - before), 1e-3f);
            before = c.CurrentSteerAngle();
        }
        EXPECT_FLOAT_EQ(c.CurrentSteerAngle(), lock);
        // And back through straight ahead to the left at the same rate.
        call(-1);
        EXPECT_NEAR(c.CurrentSteerAngle(), lock - std::min(rate * dt, 2 * lock), 1e-3f);
    }
}

TEST_F(DrivingRules, WheelSlipsAreARunningAverageThatDropsToNothingInTheAir) {
    CarController& c = *car.Controller;
    // A handbrake slide makes slips that change from step to step, on all wheels.
    car.Driver->Vertical = 1;
    ground.Step(ProvingGround::StepsIn(4));
    car.Driver->HandBrake = true;
    car.Driver->Horizontal = 1;
    int airborne = 0, sliding = 0;
    for (int i = 0; i < ProvingGround::StepsIn(3); ++i) {
        if (i == ProvingGround::StepsIn(1.5f)) {
            // Thrown up into the air for a moment: the wheels leave the ground and come down again.
            c.RB()->SetVelocity(c.RB()->velocity() + Vector3{0, 6, 0});
        }
        // What each tyre reports now is what the car's next step averages in.
        struct Seen {
            bool grounded;
            float forward, sideways, smoothForward, smoothSideways;
        };
        Seen seen[CarController::WheelCount];
        for (int w = 0; w < CarController::WheelCount; ++w) {
            const Wheel& wheel = c.Wheels()[static_cast<std::size_t>(w)];
            WheelHit hit;
            bool grounded = wheel.WheelCollider->GetGroundHit(hit);
            seen[w] = {grounded, std::fabs(hit.forwardSlip), std::fabs(hit.sidewaysSlip),
                       wheel.CurrentForwardSleep(), wheel.CurrentSidewaysSleep()};
        }
        ground.Step();
        for (int w = 0; w < CarController::WheelCount; ++w) {
            SCOPED_TRACE("step " + std::to_string(i) + ", wheel " + std::to_string(w));
            const Wheel& wheel = c.Wheels()[static_cast<std::size_t>(w)];
            const Seen& s = seen[w];
            const float forward = s.grounded ? (s.smoothForward + s.forward) * 0.5f : 0.0f;
            const float sideways = s.grounded ? (s.smoothSideways + s.sideways) * 0.5f : 0.0f;
            EXPECT_FLOAT_EQ(wheel.CurrentForwardSleep(), forward);
            EXPECT_FLOAT_EQ(wheel.CurrentSidewaysSleep(), sideways);
            EXPECT_FLOAT_EQ(wheel.CurrentMaxSlip(), std::max(forward, sideways));
            airborne += !s.grounded;
            sliding += s.grounded && s.sideways > 0.1f;
        }
    }
    // The story went through both: wheels in the air, and sliding on the ground.
    EXPECT_GT(airborne, 0);
    EXPECT_GT(sliding, 0);
}
