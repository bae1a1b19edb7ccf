// A race's effects in steady state must not touch the heap: once the pools have grown to what the race
// needs, skids, smoke and crashes reuse them. This binary counts every operator new while a test asks.
#include "EffectsFixture.h"
#include "tests/support/CountingAllocator.h"

#include "vehicle/FXController.h"
#include "vehicle/effects/RaceEffects.h"

#include <cstdlib>
#include <new>

using CountingAllocator::g_Allocations;
using CountingAllocator::g_Counting;

namespace {

using SteadyState = EffectsFixture;

TEST_F(SteadyState, EightCarsSkiddingAndCrashingAllocateNothingOnceThePoolsAreWarm) {
    const auto settings = RaceEffectsSettings::Load();
    ASSERT_TRUE(settings);
    FXController* fx = RaceEffects::Create(*settings);
    std::vector<CarController*> cars;
    std::vector<Transform*> trails(8, nullptr);
    for (int i = 0; i < 8; ++i)
        cars.push_back(MakeCar({static_cast<float>(i - 4) * 2, 0, 0}));
    auto frame = [&](int f) {
        for (int i = 0; i < 8; ++i) {
            const Vector3 wheel{static_cast<float>(i), 0, static_cast<float>(f) * 0.3f};
            // Each car skids for a second, rolls for a second, over and over.
            const bool skidding = (f / 10 + i) % 2 == 0;
            if (skidding && !trails[i]) trails[i] = fx->GetTrail(wheel, 8);
            if (!skidding && trails[i]) {
                fx->SetFreeTrail(trails[i], 8);
                trails[i] = nullptr;
            }
            if (trails[i]) trails[i]->SetPosition(wheel);
            if (ParticleEmitter* smoke = fx->GetParticles(i % 2 ? 8 : 9)) {
                smoke->transform()->SetPosition(wheel);
                smoke->Emit(1);
            }
            if ((f + i * 3) % 7 == 0) fx->PlayCollisionSound(*cars[i], 10, wheel, 25);
        }
        m_Engine.StepFrame(0.1f);
    };
    int f = 0;
    for (; f < 200; ++f)
        frame(f); // 20 s: every pool reaches its size
    g_Allocations = 0;
    g_Counting = true;
    for (; f < 400; ++f)
        frame(f);
    g_Counting = false;
    EXPECT_EQ(g_Allocations, 0);
}

} // namespace
