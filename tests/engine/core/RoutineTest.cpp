/*
 * Runs coroutines on a real Engine and checks when each kind of wait resumes and what ends a
 * routine. A test starts routines through the Runner behaviour, steps frames or physics, then
 * reads the counters and traces they left on it. StartCoroutine runs a routine at once up to its
 * first wait. The clock and frame routines loop until something stops them, while the nested pair
 * runs to its end, steered by the runner's flag.
 */
#include "engine/core/Routine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Runs the routines under test and counts how far each got.
struct Runner : Behaviour {
    // Raised after a wait returns, so the loop counters hold the number of resumes and stay at 0
    // when a routine has merely started.
    int gameWaits = 0, realWaits = 0, frames = 0, fixedSteps = 0, nestedDone = 0;
    bool flag = false;
    std::vector<std::string> trace;
    std::vector<std::string> stepTrace; // physics steps and what ran after them

    Routine GameClock() {
        for (;;) {
            co_await WaitForSeconds{0.1f};
            ++gameWaits;
        }
    }
    Routine RealClock() {
        for (;;) {
            co_await WaitForSecondsRealtime{0.1f};
            ++realWaits;
        }
    }
    Routine EveryFrame() {
        for (;;) {
            // Awaiting nullptr waits for one frame, whatever its length.
            co_await nullptr;
            ++frames;
        }
    }
    Routine EveryPhysicsStep() {
        for (;;) {
            co_await WaitForFixedUpdate{};
            // std::to_string prints six decimals, which is why the expected traces read
            // "0.020000".
            stepTrace.push_back("after step " + std::to_string(Time::fixedTime()));
            ++fixedSteps;
        }
    }
    Routine Inner() {
        trace.push_back("inner begins");
        co_await WaitUntil{[this] { return flag; }};
        trace.push_back("inner ends");
    }
    Routine Outer() {
        trace.push_back("outer begins");
        co_await Inner();
        trace.push_back("outer resumes");
        // The opposite sense to Inner's wait: this one holds while flag is true. A test must raise
        // flag to let Inner end and lower it again to let Outer finish.
        co_await WaitWhile{[this] { return flag; }};
        ++nestedDone;
    }
    void FixedUpdate() override { stepTrace.push_back("FixedUpdate"); }
};

struct Routines : ::testing::Test {
    Engine engine;
    // Must stay below engine: members are initialised in declaration order, and creating the
    // object needs the engine to exist.
    Runner* runner = GameObject::Create("Runner")->AddComponent<Runner>();
    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i)
            engine.StepFrame(dt);
    }
};
} // namespace

TEST_F(Routines, GameTimeWaitsStopAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    runner->StartCoroutine(runner->GameClock());
    runner->StartCoroutine(runner->RealClock());
    runner->StartCoroutine(runner->EveryFrame());
    Frames(4); // 0.2 s
    EXPECT_EQ(runner->gameWaits, 2);
    EXPECT_EQ(runner->realWaits, 2);

    Time::SetTimeScale(0);
    Frames(4);
    EXPECT_EQ(runner->gameWaits, 2);
    EXPECT_EQ(runner->realWaits, 4);
    EXPECT_EQ(runner->frames, 8) << "frame waits do not depend on the clock";
    EXPECT_FLOAT_EQ(Time::time(), 0.2f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.4f);

    Time::SetTimeScale(1);
    // Two frames add 0.1 s of game time, from 0.2 to 0.3 s, which completes the wait that stood
    // still during the pause.
    Frames(2);
    EXPECT_EQ(runner->gameWaits, 3);
}

TEST_F(Routines, RoutinesStopWithTheirObjectOrBehaviourButNotWhenOnlyDisabled) {
    runner->StartCoroutine(runner->EveryFrame());
    runner->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(runner->frames, 2) << "a disabled behaviour keeps its routines";

    runner->gameObject()->SetActive(false);
    // No frame runs in between: deactivating the object stops its routines at once.
    EXPECT_EQ(engine.routines().runningCount(), 0);
    runner->gameObject()->SetActive(true);
    runner->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(runner->frames, 2) << "deactivation stopped it for good";

    {
        LogCapture capture;
        runner->gameObject()->SetActive(false);
        // An object that is inactive cannot start a routine; the call logs an error and returns a
        // handle that tests false.
        EXPECT_FALSE(runner->StartCoroutine(runner->EveryFrame()));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "inactive"));
        runner->gameObject()->SetActive(true);
    }

    runner->StartCoroutine(runner->EveryFrame());
    runner->StartCoroutine(runner->Outer()); // suspended inside a nested routine
    // Outer waiting inside Inner counts as one running routine, so with EveryFrame the total is 2,
    // not 3.
    EXPECT_EQ(engine.routines().runningCount(), 2);
    Destroy(runner->gameObject());
    // Destroy acts at the end of a frame, so one must pass before the count can drop.
    Frames(1);
    EXPECT_EQ(engine.routines().runningCount(), 0);
}

TEST_F(Routines, StopCoroutineStopsOneByHandle) {
    RoutineHandle frames = runner->StartCoroutine(runner->EveryFrame());
    RoutineHandle clock = runner->StartCoroutine(runner->GameClock());
    Frames(1);
    runner->StopCoroutine(frames);
    Frames(2);
    EXPECT_EQ(runner->frames, 1);
    EXPECT_FALSE(engine.routines().IsRunning(frames));
    EXPECT_TRUE(engine.routines().IsRunning(clock));
    runner->StopAllCoroutines();
    EXPECT_EQ(engine.routines().runningCount(), 0);
}

TEST_F(Routines, AwaitingARoutineRunsItToItsEndFirst) {
    runner->StartCoroutine(runner->Outer());
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"outer begins", "inner begins"}));
    Frames(2);
    EXPECT_EQ(runner->trace.size(), 2u);
    runner->flag = true;
    // Inner ends and Outer resumes within this same frame. Outer then meets its own wait with flag
    // still true, so nestedDone stays 0.
    Frames(1);
    EXPECT_EQ(runner->trace,
              (std::vector<std::string>{"outer begins", "inner begins", "inner ends", "outer resumes"}));
    EXPECT_EQ(runner->nestedDone, 0);
    runner->flag = false;
    Frames(1);
    EXPECT_EQ(runner->nestedDone, 1);
    EXPECT_EQ(engine.routines().runningCount(), 0);
}

TEST_F(Routines, FixedUpdateWaitsResumeAfterEachPhysicsStep) {
    runner->StartCoroutine(runner->EveryPhysicsStep());
    // Runs one physics step without a frame. Each step moves fixedTime on by 0.02 s, runs the
    // FixedUpdate hooks and then resumes the waiting routine.
    engine.StepPhysics();
    engine.StepPhysics();
    EXPECT_EQ(runner->stepTrace, (std::vector<std::string>{"FixedUpdate", "after step 0.020000",
                                                           "FixedUpdate", "after step 0.040000"}));
    engine.StepFrame(0.1f); // game time 0.04 -> 0.14: five more steps are due
    EXPECT_EQ(runner->fixedSteps, 7);
}
