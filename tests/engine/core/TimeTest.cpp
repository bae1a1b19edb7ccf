#include "engine/core/Time.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

namespace {
// Counts physics steps and what the clock says inside them.
struct StepCounter : Behaviour {
    int steps = 0;
    float deltaInStep = 0;
    bool flagInStep = false;
    void FixedUpdate() override {
        ++steps;
        deltaInStep = Time::deltaTime();
        flagInStep = Time::inFixedTimeStep();
    }
};
} // namespace

TEST(Time, PhysicsStepsFollowGameTimeAndALongFrameIsCapped) {
    Engine engine;
    auto* counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
    struct Case {
        float frame, timeScale;
        int steps;
        float deltaTime;
    } cases[] = {
        {0.05f, 1, 2, 0.05f},    // 0.05 s: two steps, 0.01 s carried
        {0.05f, 1, 3, 0.05f},    // the carried time makes three
        {0.1f, 0.5f, 2, 0.05f},  // slow motion: half the game time, 0.01 s carried
        {0.1f, 0, 0, 0},         // paused: no physics at all
        {5.0f, 1, 17, 1.0f / 3}, // a stall counts as maximumDeltaTime only: 0.01 + 0.333 s
    };
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        const int before = counter->steps;
        engine.StepFrame(c.frame);
        EXPECT_EQ(counter->steps - before, c.steps) << "frame " << c.frame;
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.deltaTime);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.frame);
    }
    EXPECT_EQ(Time::frameCount(), 5);
    EXPECT_FLOAT_EQ(counter->deltaInStep, 0.02f);
    EXPECT_TRUE(counter->flagInStep);
    EXPECT_FALSE(Time::inFixedTimeStep());
}
