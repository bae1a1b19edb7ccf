#pragma once
// An engine with an audio system that mixes into memory (OpenAL's loopback device), a test tone, and
// measurements of what came out.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

inline constexpr int kMixRate = 48000; // Hz of the loopback output

// A sine of `frequency` Hz, `seconds` long, at half scale.
inline std::shared_ptr<AudioClip> Tone(float frequency, float seconds, const char* name = "Tone") {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(6.2831853f * frequency * static_cast<float>(i) / 44100.0f);
    return AudioClip::FromFloats(name, samples, 44100);
}

// Options of a test's audio system: no start-up synthesis unless a test asks for the clips.
inline AudioOptions TestOptions(AudioOutput output, int voices = 32) {
    AudioOptions options;
    options.output = output;
    options.loopbackSampleRate = kMixRate;
    options.voices = voices;
    options.synthesise = false;
    return options;
}

struct Mix {
    std::vector<float> left, right;
    float Rms(const std::vector<float>& channel) const {
        double sum = 0;
        for (float s : channel)
            sum += static_cast<double>(s) * s;
        return channel.empty() ? 0.0f
                               : static_cast<float>(std::sqrt(sum / static_cast<double>(channel.size())));
    }
    float rms() const { return 0.5f * (Rms(left) + Rms(right)); }
    // Dominant frequency from the upward zero crossings of the left channel, Hz.
    float frequency() const {
        int crossings = 0;
        for (std::size_t i = 1; i < left.size(); ++i)
            if (left[i - 1] < 0 && left[i] >= 0) ++crossings;
        return static_cast<float>(crossings) * kMixRate / static_cast<float>(left.size());
    }
};

class AudioFixture : public ::testing::Test {
protected:
    explicit AudioFixture(int voices = 32) {
        auto audio = std::make_unique<AudioSystem>(TestOptions(AudioOutput::Loopback, voices));
        m_Audio = audio.get();
        m_Engine.SetAudio(std::move(audio));
    }
    void SetUp() override {
        ASSERT_TRUE(m_Audio->hasDevice()) << "OpenAL loopback is needed for these tests";
    }

    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool spatial = false) {
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->SetSpatial(spatial);
        return source;
    }
    // One engine frame (the audio system refreshes its voices), then `seconds` of mixed output.
    Mix Render(float seconds) {
        m_Engine.StepFrame(1.0f / 60);
        const int frames = static_cast<int>(seconds * kMixRate);
        std::vector<float> interleaved(static_cast<std::size_t>(frames) * 2);
        m_Audio->RenderLoopback(interleaved.data(), frames);
        Mix mix;
        for (int f = 0; f < frames; ++f) {
            mix.left.push_back(interleaved[2 * f]);
            mix.right.push_back(interleaved[2 * f + 1]);
        }
        return mix;
    }

    Engine m_Engine;
    AudioSystem* m_Audio = nullptr;
};
