#pragma once
// Small signal tools for the sounds made at start-up: a repeatable noise source, filters that treat
// the buffer as a loop (so a looping clip has no seam), and level helpers.
#include <cstdint>
#include <vector>

namespace Synthesis {

inline constexpr float TwoPi = 6.28318530717958647692f;

// Repeatable white noise in -1..1 (the same seed always gives the same sound).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_State(seed ? seed : 1) {}
    float Next();
    // Uniform in 0..1.
    float Unit() { return 0.5f * (Next() + 1); }

private:
    std::uint32_t m_State;
};

// One-pole low-pass (or high-pass) at `cutoff` Hz. Circular: the filter runs round the buffer twice
// so its state at the start is the one the end leaves, and a loop stays seamless.
void LowPass(std::vector<float>& samples, float cutoff, int sampleRate, bool circular);
void HighPass(std::vector<float>& samples, float cutoff, int sampleRate, bool circular);
// Scales so the loudest sample is `peak`; silence stays silence.
void Normalise(std::vector<float>& samples, float peak);
// Adds `value` at `index` wrapped into the buffer (for sounds that run past the loop's end).
inline void AddWrapped(std::vector<float>& samples, long index, float value) {
    const long n = static_cast<long>(samples.size());
    samples[static_cast<std::size_t>(((index % n) + n) % n)] += value;
}

} // namespace Synthesis
