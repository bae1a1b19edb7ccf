// A race's sound in steady state must not touch the heap: this binary counts every operator new while
// a test asks it to.
#include "AudioFixture.h"
#include "tests/support/CountingAllocator.h"

#include "engine/audio/AudioListener.h"

#include <cstdlib>
#include <new>

using CountingAllocator::g_Allocations;
using CountingAllocator::g_Counting;

namespace {

using SteadyState = AudioFixture;

TEST_F(SteadyState, EightCarsWithTyresAndBackfiresAllocateNothingPerFrame) {
    // One bank serves all cars, so their sources share the same clips.
    SoundBank bank;
    bank.Synthesise();
    GameObject::Create("Camera")->AddComponent<AudioListener>();
    std::vector<AudioSource*> engines, tyres;
    for (int car = 0; car < 8; ++car) {
        AudioSource* engine = MakeSource(bank.Get("EngineLoop"), true);
        engine->SetLoop(true);
        engine->SetOutputGroup("Engine");
        engine->Play();
        AudioSource* tyre = MakeSource(bank.Get("AsphaltSlip"), true);
        tyre->SetLoop(true);
        engines.push_back(engine);
        tyres.push_back(tyre);
    }
    const auto backfire = bank.Get("Backfire");
    const auto ground = bank.Get("GroundSlip");
    // 800 stereo frames are 1/60 s at 48000 Hz, so mixing keeps pace with the engine's frames.
    // Sized once, outside the counted part.
    std::vector<float> out(2 * 800);
    auto frame = [&](int i) {
        for (int car = 0; car < 8; ++car) {
            engines[car]->SetPitch(0.6f + 0.01f * static_cast<float>((i + car) % 90));
            engines[car]->transform()->SetPosition(
                {static_cast<float>(car) * 3, 0, static_cast<float>(i) * 0.5f});
            if ((i + car) % 30 == 0) engines[car]->PlayOneShot(backfire);
            // Car 0 gets the ground clip at i = 20 and asphalt at i = 40. The lookup by name also
            // runs in counted frames, such as i = 80, so it must not allocate either.
            if ((i + car) % 20 == 0) {
                tyres[car]->SetClip(i % 40 ? ground : bank.Get("AsphaltSlip"));
                tyres[car]->Play();
            }
            if ((i + car) % 20 == 10) tyres[car]->Stop();
        }
        // Pause begins at i = 50 and Standart at i = 100, so blends also run while counting.
        if (i % 50 == 0) m_Audio->mixer().TransitionTo(i % 100 ? "Pause" : "Standart", 0.5f);
        m_Engine.StepFrame(1.0f / 60);
        m_Audio->RenderLoopback(out.data(), 800);
    };
    for (int i = 0; i < 60; ++i)
        frame(i); // every clip reaches the device once
    g_Allocations = 0;
    g_Counting = true;
    // The frame number carries on from the warm-up, so the patterns continue unbroken.
    for (int i = 60; i < 300; ++i)
        frame(i);
    // Counting stops before the check, so that the test framework's own allocations stay out of
    // the total.
    g_Counting = false;
    EXPECT_EQ(g_Allocations, 0);
}

} // namespace
