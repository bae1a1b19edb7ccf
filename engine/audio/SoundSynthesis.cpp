#include "engine/audio/SoundSynthesis.h"

#include "engine/audio/SynthesisTools.h"

#include <array>
#include <cmath>
#include <vector>

using Synthesis::AddWrapped;
using Synthesis::Noise;
using Synthesis::TwoPi;

namespace SoundSynthesis {

namespace {

constexpr float kRate = static_cast<float>(SampleRate);

std::vector<float> Buffer(float seconds) {
    // The buffer starts as zeros, which lets the helpers below add several sounds into it.
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate));
}

float Seconds(std::size_t i) {
    return static_cast<float>(i) / kRate;
}

// A short fade at both ends so a one-shot starts and stops without a click.
void FadeEnds(std::vector<float>& samples, float seconds) {
    // Limiting the fade to half the buffer keeps the two ends from overlapping. With n at 0 the
    // loop is skipped, so nothing is divided by zero.
    const std::size_t n = std::min(samples.size() / 2, static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

// Adds a decaying burst of filtered noise starting at `start` seconds.
void AddBurst(std::vector<float>& samples, Noise& noise, float start, float amplitude, float decay,
              float cutoff) {
    // Smoothing factor of a one-pole low-pass: a cutoff at a tenth of the sample rate gives 1 -
    // e^-0.628, about 0.47, so y moves 47% of the way to each new noise value. Lower cutoffs give
    // smaller steps and a duller sound.
    const float a = 1.0f - std::exp(-TwoPi * cutoff / kRate);
    float y = 0;
    for (std::size_t i = static_cast<std::size_t>(start * kRate); i < samples.size(); ++i) {
        const float t = Seconds(i) - start;
        const float envelope = std::exp(-t / decay);
        // The envelope falls below 1e-4 after about 9.2 decay times; a decay of 0.025 s ends the
        // burst after 0.23 s.
        if (envelope < 1e-4f) break;
        y += a * (noise.Next() - y);
        samples[i] += amplitude * envelope * y;
    }
}

// Adds a decaying sine at `frequency` Hz starting at `start` seconds.
void AddRing(std::vector<float>& samples, float start, float frequency, float amplitude, float decay) {
    for (std::size_t i = static_cast<std::size_t>(start * kRate); i < samples.size(); ++i) {
        // Time counts from the ring's own start, so its sine begins near zero wherever it is
        // placed.
        const float t = Seconds(i) - start;
        const float envelope = std::exp(-t / decay);
        if (envelope < 1e-4f) break;
        samples[i] += amplitude * envelope * std::sin(TwoPi * frequency * t);
    }
}

} // namespace

EngineParameters EngineParameters::FromJson(FieldReader reader) {
    EngineParameters p;
    // The loop holds firings x samples of memory: at most about ten seconds of sound.
    reader.Optional("m_FiringSamples", p.firingSamples, Range::Between(16, 4410));
    reader.Optional("m_Firings", p.firings, Range::Between(2, 100));
    reader.Optional("m_Decay", p.decay, Range::Between(0.001, 10));
    reader.Optional("m_Unevenness", p.unevenness, Range::Between(0, 1));
    reader.Optional("m_Roughness", p.roughness, Range::Between(0, 1));
    reader.Optional("m_TimingJitter", p.timingJitter, Range::Between(0, 100));
    reader.Optional("m_Noise", p.noise, Range::Between(0, 10));
    reader.Optional("m_Brightness", p.brightness, Range::Between(20, 22050));
    reader.Optional("m_Seed", p.seed);
    reader.Optional("m_LoadBrightness", p.loadBrightness);
    reader.Optional("m_LoadNoise", p.loadNoise);
    reader.Finish();
    return p;
}

namespace {

// The firing pulse train of an engine, ringing at `harmonics` of the firing rate. Both engine loops come
// from the same seed, so their firings fall on the same samples and the two blend as one engine.
template <std::size_t N>
std::shared_ptr<AudioClip> Engine(const char* name, const EngineParameters& p,
                                  const std::array<float, N>& harmonics, float noise, float brightness) {
    const int period = std::max(16, p.firingSamples);
    const int firings = std::max(2, p.firings + p.firings % 2);
    std::vector<float> samples(static_cast<std::size_t>(period) * static_cast<std::size_t>(firings));
    Noise random(p.seed);
    // Firings repeat every period, so the loop holds whole cycles of every harmonic and its wrap-around
    // tails make the seam vanish.
    const float f0 = p.firingFrequency();
    const float decaySamples = p.decay * static_cast<float>(period);
    const int ring = period * 3;
    for (int firing = 0; firing < firings; ++firing) {
        const float strength =
            (firing % 2 ? 1.0f - p.unevenness : 1.0f) * (1.0f + p.roughness * random.Next());
        const long start = static_cast<long>(firing) * period + std::lround(p.timingJitter * random.Next());
        float hiss = 0;
        for (int i = 0; i < ring; ++i) {
            const float envelope = std::exp(-static_cast<float>(i) / decaySamples);
            const float t = static_cast<float>(i) / kRate;
            float tone = 0;
            for (std::size_t h = 0; h < harmonics.size(); ++h)
                tone += harmonics[h] * std::sin(TwoPi * f0 * static_cast<float>(h + 1) * t);
            hiss += 0.3f * (random.Next() - hiss);
            AddWrapped(samples, start + i, strength * envelope * (tone + noise * 4.0f * hiss));
        }
    }
    Synthesis::HighPass(samples, 30, SampleRate, true); // no DC from the pulse train
    Synthesis::LowPass(samples, brightness, SampleRate, true);
    Synthesis::Normalise(samples, 0.9f);
    return AudioClip::FromFloats(name, samples, SampleRate);
}

} // namespace

std::shared_ptr<AudioClip> EngineLoop(const EngineParameters& p) {
    constexpr std::array<float, 6> harmonics{1.0f, 0.65f, 0.45f, 0.3f, 0.2f, 0.12f};
    return Engine("EngineLoop", p, harmonics, p.noise, p.brightness);
}

std::shared_ptr<AudioClip> EngineLoadLoop(const EngineParameters& p) {
    // Under load the combustion is harder: more of the upper harmonics, more exhaust rasp, less damping.
    constexpr std::array<float, 10> harmonics{1.0f,  0.85f, 0.75f, 0.62f, 0.52f,
                                              0.42f, 0.34f, 0.26f, 0.2f,  0.15f};
    return Engine("EngineLoadLoop", p, harmonics, p.noise * p.loadNoise, p.brightness * p.loadBrightness);
}

std::shared_ptr<AudioClip> TyreSqueal() {
    // 0.5 s loop: every frequency below is a multiple of 2 Hz. The squeal's pitch wanders by about a
    // tenth, as a tyre's does while its load shifts; a steadier one sounds like a whistle held over
    // the whole race.
    std::vector<float> samples = Buffer(0.5f);
    constexpr float base = 1100, flutter = 14;
    constexpr int wanders = 12; // slow swings of 2, 4, .. 24 Hz with random phases: a random drift
    constexpr float swing = 45; // Hz, of the slowest; faster ones swing less
    Noise drift(13);
    std::array<float, wanders> phases{};
    for (float& p : phases)
        p = TwoPi * drift.Unit();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = Seconds(i);
        float phase = TwoPi * base * t;
        for (int k = 1; k <= wanders; ++k) {
            const float rate = 2.0f * static_cast<float>(k);
            phase += swing / std::sqrt(static_cast<float>(k)) / rate *
                     std::sin(TwoPi * rate * t + phases[static_cast<std::size_t>(k - 1)]);
        }
        const float amplitude = 0.8f + 0.2f * std::sin(TwoPi * flutter * t);
        samples[i] =
            amplitude * (std::sin(phase) + 0.35f * std::sin(2 * phase) + 0.12f * std::sin(3 * phase));
    }
    std::vector<float> hiss(samples.size());
    Noise noise(11);
    for (float& h : hiss)
        h = noise.Next();
    Synthesis::HighPass(hiss, 1500, SampleRate, true);
    Synthesis::LowPass(hiss, 5000, SampleRate, true);
    Synthesis::Normalise(hiss, 1);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] += 0.5f * hiss[i];
    Synthesis::Normalise(samples, 0.8f);
    return AudioClip::FromFloats("AsphaltSlip", samples, SampleRate);
}

std::shared_ptr<AudioClip> GroundRumble() {
    std::vector<float> samples = Buffer(0.75f);
    Noise noise(23);
    for (float& s : samples)
        s = noise.Next();
    Synthesis::LowPass(samples, 180, SampleRate, true);
    // The second pass weakens what the first left above 180 Hz, leaving a deeper rumble.
    Synthesis::LowPass(samples, 180, SampleRate, true);
    Synthesis::Normalise(samples, 1);
    // Gravel: short clicks scattered round the loop, wrapping past its end.
    std::vector<float> gravel(samples.size());
    // 180 stones in 0.75 s are 240 a second on average. Each click lasts 120 samples and has faded
    // to e^-4.76, under 1%, when it is cut.
    for (int stone = 0; stone < 180; ++stone) {
        const long start = static_cast<long>(noise.Unit() * static_cast<float>(gravel.size()));
        const float amplitude = 0.3f + 0.7f * noise.Unit();
        for (int i = 0; i < 120; ++i)
            AddWrapped(gravel, start + i,
                       amplitude * std::exp(-static_cast<float>(i) / 25.0f) * noise.Next());
    }
    Synthesis::HighPass(gravel, 800, SampleRate, true);
    Synthesis::Normalise(gravel, 1);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] += 0.35f * gravel[i];
    Synthesis::Normalise(samples, 0.8f);
    return AudioClip::FromFloats("GroundSlip", samples, SampleRate);
}

std::shared_ptr<AudioClip> Backfire() {
    std::vector<float> samples = Buffer(0.5f);
    Noise noise(31);
    // All bursts draw from one noise sequence in turn, so adding or reordering them changes the
    // ones that follow.
    AddBurst(samples, noise, 0, 1.0f, 0.025f, 2500); // the crack
    AddRing(samples, 0, 55, 0.9f, 0.07f);            // the thump of the exhaust
    AddRing(samples, 0, 110, 0.4f, 0.04f);
    // The pops come later and weaker: with a Unit value of 0.5 the third starts at 0.06 + 0.08 +
    // 0.01 = 0.15 s with amplitude 0.35 / 3, about 0.12.
    for (int pop = 0; pop < 5; ++pop) // after-pops
        AddBurst(samples, noise, 0.06f + 0.04f * static_cast<float>(pop) + 0.02f * noise.Unit(),
                 0.35f / static_cast<float>(pop + 1), 0.008f, 1800);
    FadeEnds(samples, 0.001f);
    Synthesis::Normalise(samples, 0.95f);
    return AudioClip::FromFloats("Backfire", samples, SampleRate);
}

std::shared_ptr<AudioClip> Impact(ImpactSurface surface) {
    // The surface shifts the seed, so each kind of impact has its own noise.
    Noise noise(41 + static_cast<unsigned>(surface));
    std::vector<float> samples;
    const char* name = "";
    switch (surface) {
    case ImpactSurface::Hard:
        name = "CollisionHard";
        samples = Buffer(0.6f);
        AddBurst(samples, noise, 0, 1.0f, 0.035f, 4000);
        // Sheet metal rings at unrelated frequencies.
        for (const auto& [frequency, decay] :
             {std::pair{180.0f, 0.2f}, {431.0f, 0.15f}, {797.0f, 0.1f}, {1230.0f, 0.07f}})
            AddRing(samples, 0, frequency, 0.35f, decay);
        break;
    case ImpactSurface::Soft:
        name = "CollisionSoft";
        samples = Buffer(0.35f);
        AddRing(samples, 0, 70, 1.0f, 0.06f);
        AddBurst(samples, noise, 0, 0.6f, 0.03f, 600);
        break;
    case ImpactSurface::Barrier:
        name = "CollisionBarrier";
        samples = Buffer(0.5f);
        AddRing(samples, 0, 120, 0.8f, 0.08f);
        AddRing(samples, 0, 260, 0.4f, 0.05f);
        AddBurst(samples, noise, 0, 0.6f, 0.04f, 1500);
        // The rattles start at 0.03, 0.06, 0.09 and 0.12 s with amplitudes 0.3, 0.15, 0.1 and
        // 0.075.
        for (int rattle = 1; rattle <= 4; ++rattle) // the barrier shaking back
            AddBurst(samples, noise, 0.03f * static_cast<float>(rattle), 0.3f / static_cast<float>(rattle),
                     0.01f, 2000);
        break;
    }
    // The longest ring of the hard impact is still at e^-3, about 5%, when its 0.6 s buffer ends;
    // without the fade it would stop with a click.
    FadeEnds(samples, 0.001f);
    Synthesis::Normalise(samples, 0.95f);
    return AudioClip::FromFloats(name, samples, SampleRate);
}

std::shared_ptr<AudioClip> UiClick() {
    std::vector<float> samples = Buffer(0.04f);
    Noise noise(53);
    AddRing(samples, 0, 1800, 1.0f, 0.006f);
    AddBurst(samples, noise, 0, 0.2f, 0.003f, 6000);
    // One cycle at 1800 Hz takes 0.56 ms, so this fade covers less than a cycle and the click
    // stays sharp.
    FadeEnds(samples, 0.0005f);
    Synthesis::Normalise(samples, 0.7f);
    return AudioClip::FromFloats("UIClick", samples, SampleRate);
}

} // namespace SoundSynthesis
