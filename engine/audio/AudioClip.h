#pragma once
// A sound in memory: mono 16-bit PCM with its sample rate. Clips are shared between the sources that
// play them; the audio system uploads each one to the device the first time it is played.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate);
    // From float samples in -1..1 (values outside are clipped).
    static std::shared_ptr<AudioClip> FromFloats(std::string name, const std::vector<float>& samples,
                                                 int sampleRate);

    const std::string& name() const { return m_Name; }
    const std::vector<std::int16_t>& samples() const { return m_Samples; }
    int sampleRate() const { return m_SampleRate; }
    int sampleCount() const { return static_cast<int>(m_Samples.size()); }
    // Seconds at pitch 1.
    float length() const;

private:
    std::string m_Name;
    std::vector<std::int16_t> m_Samples; // mono PCM
    int m_SampleRate;                    // samples per second
};
