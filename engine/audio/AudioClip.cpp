/*
 * Holds samples as 16-bit integers and converts float input to that form.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

// A rate below 1 is raised to 1, so length() never divides by zero.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : m_Name(std::move(name)), m_Samples(std::move(samples)), m_SampleRate(std::max(1, sampleRate)) {}

std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, const std::vector<float>& samples,
                                                 int sampleRate) {
    // Clamping first keeps the scaled value within 16 bits: 1.5 becomes 32767, 0.5 becomes 16384
    // and -1 becomes -32767.
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm), sampleRate);
}

float AudioClip::length() const {
    return static_cast<float>(m_Samples.size()) / static_cast<float>(m_SampleRate);
}
