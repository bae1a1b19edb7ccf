// With no audio device every call still works: sources keep time, nothing is heard, nothing is logged.
#include "AudioFixture.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// At 1000 samples a second one sample is one millisecond, so 0.2 s makes 200 samples.
std::shared_ptr<AudioClip> Clip(float seconds) {
    return std::make_shared<AudioClip>(
        "Beep", std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 100), 1000);
}

class Silent : public ::testing::Test {
protected:
    Silent() {
        auto audio = std::make_unique<AudioSystem>(TestOptions(AudioOutput::Silent));
        // The pointer is taken before the move, since the engine owns the system from then on.
        m_Audio = audio.get();
        m_Engine.SetAudio(std::move(audio));
    }
    AudioSource* MakeSource(float clipSeconds) {
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(Clip(clipSeconds));
        return source;
    }
    // Declared before the engine, so it is capturing while the audio system is built and still
    // there when the engine is destroyed.
    LogCapture m_Log;
    Engine m_Engine;
    AudioSystem* m_Audio = nullptr;
};

TEST_F(Silent, ClipPlaysForItsLengthDividedByThePitch) {
    struct Case {
        float pitch;
        bool loop;
        float seconds; // run before checking
        bool playing;
    };
    // A 1 s clip at pitch 2 lasts 0.5 s and is over at 0.55 s; at pitch 0.5 it lasts 2 s and still
    // plays at 1.9 s. At pitch 0 it never advances, so it never ends.
    for (const Case c :
         {Case{1, false, 0.9f, true}, Case{1, false, 1.1f, false}, Case{2, false, 0.55f, false},
          Case{0.5f, false, 1.9f, true}, Case{1, true, 5.0f, true}, Case{0, false, 5.0f, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "pitch " << c.pitch << " loop " << c.loop << " after " << c.seconds);
        AudioSource* source = MakeSource(1.0f);
        source->SetPitch(c.pitch);
        source->SetLoop(c.loop);
        source->Play();
        // The small margin keeps rounding in the summed t from adding a frame: 0.9 s must be 18
        // steps of 0.05 s, not 19.
        for (float t = 0; t < c.seconds - 1e-4f; t += 0.05f)
            m_Engine.StepFrame(0.05f);
        EXPECT_EQ(source->isPlaying(), c.playing);
        // Playing and being heard are separate states: without a device even a playing source has
        // no voice.
        EXPECT_FALSE(source->audible());
    }
}

TEST_F(Silent, EveryCallWorksAndNothingIsLogged) {
    EXPECT_FALSE(m_Audio->hasDevice());
    AudioSource* source = MakeSource(1.0f);
    source->SetPlayOnAwake(true);
    // The source already woke when it was added, before the flag was set, so it is switched off
    // and on again to make the flag count.
    source->gameObject()->SetActive(false);
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "play on awake";
    source->PlayOneShot(Clip(0.2f), 2);
    source->SetOutputGroup("Effects");
    EXPECT_TRUE(m_Audio->mixer().TransitionTo("Pause", 0.5f));
    m_Engine.StepFrame(0.1f);
    // Room for four stereo frames. With no loopback device the call returns false instead of
    // rendering.
    float out[8];
    EXPECT_FALSE(m_Audio->RenderLoopback(out, 4));
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "disabling stops";
    EXPECT_EQ(m_Audio->voicesInUse(), 0);
    EXPECT_EQ(m_Log.Count(LogLevel::Error), 0);
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 0);
}

// Runs on machines with and without a sound card: neither may log an error, and the notice about
// silence is required only where no device was opened.
TEST(AudioDevicePath, DefaultDeviceOrNoneBothRunWithoutErrors) {
    LogCapture log;
    Engine engine;
    auto audio = std::make_unique<AudioSystem>(TestOptions(AudioOutput::Device, 8));
    AudioSystem* system = audio.get();
    engine.SetAudio(std::move(audio));
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Clip(0.1f));
    source->Play();
    engine.StepFrame(0.05f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    if (!system->hasDevice()) {
        EXPECT_TRUE(log.Contains(LogLevel::Log, "No audio device: the game runs silent"));
    }
}

TEST(AudioSourceSettings, VolumeAndPriorityAreLimited) {
    Engine engine; // no audio system at all: a source still holds its settings
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    struct Case {
        float set;
        float read;
    };
    // NaN compares false with both limits, so a plain clamp would let it through; it has to read
    // as 0.
    for (const Case c : {Case{1.5f, 1}, Case{-0.2f, 0}, Case{0.4f, 0.4f}, Case{std::nanf(""), 0}}) {
        source->SetVolume(c.set);
        EXPECT_EQ(source->volume(), c.read) << c.set;
    }
    // The scale runs downwards: the highest priority is the smallest number, so -5 lands there and
    // 999 at the other end.
    source->SetPriority(-5);
    EXPECT_EQ(source->priority(), AudioSource::HighestPriority);
    source->SetPriority(999);
    EXPECT_EQ(source->priority(), AudioSource::LowestPriority);
}

} // namespace
