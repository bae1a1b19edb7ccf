// Frames and physics steps in steady state must not touch the heap: this binary counts every
// operator new while a test asks it to.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "tests/support/CountingAllocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

using CountingAllocator::g_Allocations;
using CountingAllocator::g_Counting;

namespace {
// Reads and writes poses every frame and step and keeps routines of every kind waiting.
struct Mover : Behaviour {
    // Set by the test right after AddComponent. Update uses it unchecked, so it must be in place
    // before the first frame.
    Event<float>* moved = nullptr;
    float seen = 0;
    void Start() override {
        StartCoroutine(Frames());
        StartCoroutine(Seconds());
        StartCoroutine(Steps());
    }
    void Update() override { moved->Invoke(transform()->position().x); }
    void FixedUpdate() override {
        transform()->Translate({0, 0, Time::deltaTime()});
        // Needs a child, so the wheel has to be attached before the first physics step.
        seen += transform()->GetChild(0)->position().z + transform()->GetChild(0)->forward().x;
        (void)GetComponent<Mover>();
    }
    // seen starts at 0 and grows as the car moves along +Z, so the condition holds whenever it is
    // asked and the routine keeps starting new waits.
    Routine Frames() {
        for (;;)
            co_await WaitUntil{[this] { return seen >= 0; }};
    }
    Routine Seconds() {
        for (;;)
            co_await WaitForSeconds{0.05f};
    }
    Routine Steps() {
        for (;;)
            co_await WaitForFixedUpdate{};
    }
};

struct Physics : IPhysicsWorld {
    int steps = 0;
    void Step(float) override { ++steps; }
    void DeliverNotifications() override {}
};
} // namespace

TEST(SteadyState, FramesAndPhysicsStepsAllocateNothing) {
    Engine engine;
    engine.SetPhysicsWorld(std::make_unique<Physics>());
    Event<float> moved;
    float sum = 0;
    moved.Add(&sum, [&](float x) { sum += x; });
    for (int i = 0; i < 50; ++i) {
        GameObject* car = GameObject::Create("Car");
        GameObject* wheel = GameObject::Create("Wheel");
        wheel->transform()->SetParent(car->transform());
        car->AddComponent<Mover>()->moved = &moved;
    }
    // Warm-up: the first frames run Start and create the routines, which may allocate, so they
    // must pass before counting begins.
    for (int i = 0; i < 10; ++i)
        engine.StepFrame(1.0f / 60);

    g_Allocations = 0;
    g_Counting = true;
    for (int i = 0; i < 120; ++i)
        engine.StepFrame(1.0f / 60);
    for (int i = 0; i < 50; ++i)
        engine.StepPhysics();
    // Switched off before the checks, so that whatever they allocate is not counted.
    g_Counting = false;
    EXPECT_EQ(g_Allocations, 0);
    // 120 frames of 1/60 s are 2 s, about 100 steps of 0.02 s; the 50 direct steps and the warm-up
    // lift the total well past 100.
    EXPECT_GT(static_cast<Physics*>(engine.physicsWorld())->steps, 100);
    // 50 movers with three routines each.
    EXPECT_EQ(engine.routines().runningCount(), 150);
}
