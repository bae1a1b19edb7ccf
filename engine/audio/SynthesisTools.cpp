/*
 * Makes and shapes sample buffers: a seeded generator supplies noise, both filters share one
 * recursive pass, and a last scaling sets the level. The buffer functions overwrite their input.
 */
#include "engine/audio/SynthesisTools.h"

#include <algorithm>
#include <cmath>

namespace Synthesis {

float Noise::Next() {
    // These shifts and XORs never turn a non-zero state into zero, which is why the constructor
    // replaces seed 0: zero would repeat forever.
    m_State ^= m_State << 13;
    m_State ^= m_State >> 17;
    m_State ^= m_State << 5;
    return static_cast<float>(m_State) / 2147483648.0f - 1.0f;
}

namespace {

float Coefficient(float cutoff, int sampleRate) {
    // Share of the gap to the input closed per sample: 3500 Hz at 44100 Hz gives 1 - exp(-0.499),
    // about 0.39.
    return 1.0f - std::exp(-TwoPi * cutoff / static_cast<float>(sampleRate));
}

// Runs y += a (x - y) over the buffer; circular filters warm up on one lap first.
void OnePole(std::vector<float>& samples, float a, bool circular, bool highPass) {
    float y = 0;
    if (circular)
        for (float x : samples)
            y += a * (x - y);
    for (float& x : samples) {
        y += a * (x - y);
        x = highPass ? x - y : y;
    }
}

} // namespace

void LowPass(std::vector<float>& samples, float cutoff, int sampleRate, bool circular) {
    OnePole(samples, Coefficient(cutoff, sampleRate), circular, false);
}

void HighPass(std::vector<float>& samples, float cutoff, int sampleRate, bool circular) {
    OnePole(samples, Coefficient(cutoff, sampleRate), circular, true);
}

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& s : samples)
        s *= scale;
}

} // namespace Synthesis
