// Stories of the heavy cars running into and over the light kart, standing and rolling: the wheels that
// climb onto the kart push it down and aside, as a real truck would, and nothing leaves at a speed no car
// could have given it.
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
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

constexpr float KmhToMs = 1.0f / 3.6f;
constexpr float KartAhead = 12.0f; // m between the heavy car's and the kart's centres at the start
constexpr float Seconds = 5.0f;

struct Approach {
    float heavyKmh = 0;
    float kartKmh = 0;     // along the kart's heading
    float kartHeading = 0; // degrees from the heavy car's: 90 stands it across the lane
    float sideOffset = 0;  // m the kart stands right of the heavy car's centre line
};

struct Outcome {
    float kartFastest = 0;  // km/h
    float heavyFastest = 0; // km/h, under its own power
    float kartRise = 0;     // highest the kart's centre went above its start, m
    int wheelSteps = 0;     // physics steps times wheels of the heavy car that stood on the kart
    bool finite = true;
};

// Throttle that keeps a car near `kmh`; none for a car meant to stand.
float HoldSpeed(const CarController& car, float kmh) {
    return kmh > 0 ? std::clamp((kmh - car.SpeedInHour()) * 0.2f, 0.0f, 1.0f) : 0.0f;
}

Outcome Drive(ProvingGround& ground, const char* heavy, const Approach& run, float x) {
    Outcome out;
    ProvingGround::Car kart =
        ground.Spawn("Kart", {x + run.sideOffset, 0.05f, KartAhead}, run.kartHeading, RaceMode());
    ProvingGround::Car truck = ground.Spawn(heavy, {x, 0.05f, 0}, 0, RaceMode());
    if (!kart || !truck) return out;
    RigidBody& k = *kart.Controller->RB();
    RigidBody& t = *truck.Controller->RB();
    k.SetVelocity(k.rotation() * Vector3::forward() * (run.kartKmh * KmhToMs));
    t.SetVelocity(Vector3::forward() * (run.heavyKmh * KmhToMs));
    truck.Driver->Vertical = 1; // flat out into and over it, as a computer driver would
    const float startY = k.position().y;
    for (int i = 0; i < ProvingGround::StepsIn(Seconds); ++i) {
        kart.Driver->Vertical = HoldSpeed(*kart.Controller, run.kartKmh);
        ground.Step();
        out.kartFastest = std::max(out.kartFastest, kart.Controller->SpeedInHour());
        out.heavyFastest = std::max(out.heavyFastest, truck.Controller->SpeedInHour());
        out.kartRise = std::max(out.kartRise, k.position().y - startY);
        for (const Wheel& w : truck.Controller->Wheels())
            if (w.WheelCollider->isGrounded() && w.Hit().collider &&
                w.Hit().collider->gameObject() == kart.Controller->gameObject())
                ++out.wheelSteps;
        for (const Vector3& v : {k.position(), k.velocity(), t.position(), t.velocity()})
            if (!std::isfinite(v.x + v.y + v.z)) out.finite = false;
    }
    ground.Remove(kart);
    ground.Remove(truck);
    return out;
}

} // namespace

TEST(HeavyCarOnKart, NothingLeavesFasterThanTheCollisionCouldThrowIt) {
    ASSERT_EQ(B::LoadError(), "");
    const char* heavyCars[] = {"RacingTruck", "OffRoadTruck", "MuscleCar"};
    const Approach runs[] = {
        {30, 0, 0, 0.7f},  {60, 0, 90, 0},    {100, 0, 90, 0},   {120, 0, 20, 0.4f}, // onto a kart standing
        {40, 20, 0, 0.4f}, {80, 20, 0, 0.8f}, {80, 50, 0, 0.8f}, {120, 50, 0, 0.4f}, // onto one driving ahead
    };
    ProvingGround ground;
    float lane = -600;
    int wheelSteps = 0;
    for (const char* heavy : heavyCars) {
        for (const Approach& run : runs) {
            SCOPED_TRACE(std::string(heavy) + " at " + std::to_string(run.heavyKmh) +
                         " km/h onto a kart at " + std::to_string(run.kartKmh) + " km/h, turned " +
                         std::to_string(run.kartHeading));
            Outcome out = Drive(ground, heavy, run, lane);
            lane += 20; // fresh tarmac, away from the last run's cars
            EXPECT_TRUE(out.finite);
            // A body struck by a heavier one leaves at most at twice the striker's speed less its own (an
            // elastic hit); anything beyond it came from nowhere. A hard hit may toss the kart, not throw it
            // over the houses.
            EXPECT_LT(out.kartFastest, std::max(run.kartKmh, 2 * out.heavyFastest - run.kartKmh) + 5);
            EXPECT_LT(out.kartRise, 5.0f);
            wheelSteps += out.wheelSteps;
        }
    }
    // The stories reach the wheel-on-body contact, not only the bodies' own collisions.
    EXPECT_GT(wheelSteps, 0);
}
