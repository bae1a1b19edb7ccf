// The sounds made at start-up: all there, in range, loops without a seam, an engine that hums at its
// firing rate and harmonics.
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSynthesis.h"
#include "engine/storage/AssetFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Scales 16-bit samples so that 32767 becomes 1.
std::vector<float> Floats(const AudioClip& clip) {
    std::vector<float> out;
    for (std::int16_t s : clip.samples())
        out.push_back(static_cast<float>(s) / 32767.0f);
    return out;
}

// Power of one frequency (Goertzel), per sample.
double PowerAt(const std::vector<float>& s, double frequency, int sampleRate) {
    // The angle that the wanted frequency turns through in one sample.
    const double w = 2 * 3.14159265358979 * frequency / sampleRate;
    const double c = 2 * std::cos(w);
    double a = 0, b = 0;
    // Only the last two values of the recurrence are kept, so one frequency is measured in a
    // single pass without a full transform.
    for (float x : s) {
        const double y = x + c * a - b;
        b = a;
        a = y;
    }
    // Dividing by the squared length makes clips of different lengths comparable: a sine of
    // amplitude A gives about A * A / 4, however long it is.
    return (a * a + b * b - c * a * b) / static_cast<double>(s.size() * s.size());
}

TEST(Synthesis, EveryNamedClipIsMadeAndAudible) {
    SoundBank bank;
    bank.Synthesise();
    for (const char* name : {"EngineLoop", "EngineLoadLoop", "Backfire", "AsphaltSlip", "GroundSlip",
                             "CollisionHard", "CollisionSoft", "CollisionBarrier", "UIClick"}) {
        SCOPED_TRACE(name);
        const auto clip = bank.Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), 1.5f);
        int peak = 0;
        for (std::int16_t s : clip->samples())
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 10000) << "clearly audible";
    }
    EXPECT_EQ(bank.Get("Horn"), nullptr);
}

TEST(Synthesis, LoopsCloseWithoutAClick) {
    for (const auto& clip : {SoundSynthesis::EngineLoop(), SoundSynthesis::EngineLoadLoop(),
                             SoundSynthesis::TyreSqueal(), SoundSynthesis::GroundRumble()}) {
        SCOPED_TRACE(clip->name());
        const std::vector<float> s = Floats(*clip);
        // The step from the last sample back to the first is like a step inside the sound, not a jump.
        float largest = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), largest);
    }
}

TEST(Synthesis, OneShotsStartAndEndQuietly) {
    for (const auto& clip : {SoundSynthesis::Backfire(), SoundSynthesis::UiClick(),
                             SoundSynthesis::Impact(SoundSynthesis::ImpactSurface::Hard)}) {
        SCOPED_TRACE(clip->name());
        // 200 of 32767 is about 0.6% of full scale. A one-shot starts from silence and returns to
        // it, so a larger first or last sample would be heard as a click.
        EXPECT_LT(std::abs(static_cast<int>(clip->samples().front())), 200);
        EXPECT_LT(std::abs(static_cast<int>(clip->samples().back())), 200);
    }
}

TEST(Synthesis, EngineHumsAtItsFiringRateAndHarmonics) {
    const SoundSynthesis::EngineParameters parameters;
    const std::vector<float> s = Floats(*SoundSynthesis::EngineLoop(parameters));
    const double f0 = parameters.firingFrequency();
    // The harmonics of f0 / 2 lie at 0.5, 1, 1.5 and so on times f0. 1.25 falls between two of
    // them and so measures the background, which makes the checks below independent of loudness.
    const double between = PowerAt(s, 1.25 * f0, SoundSynthesis::SampleRate); // no harmonic of f0 or f0 / 2
    for (int harmonic = 1; harmonic <= 3; ++harmonic)
        EXPECT_GT(PowerAt(s, harmonic * f0, SoundSynthesis::SampleRate), 20 * between) << harmonic;
    // The half-order note may be weaker than the main harmonics, hence 5 times the background
    // instead of 20.
    EXPECT_GT(PowerAt(s, 0.5 * f0, SoundSynthesis::SampleRate), 5 * between) << "the lumpy half-order note";
}

TEST(Synthesis, EngineCharacterComesFromData) {
    const auto p = SoundSynthesis::EngineParameters::FromJson(
        AssetFile(R"({"m_FiringSamples": 300, "m_Seed": 9})", AssetSource{"Engine.json", ""}).Reader());
    EXPECT_EQ(p.firingSamples, 300);
    EXPECT_EQ(p.firings, SoundSynthesis::EngineParameters{}.firings) << "missing keys keep their defaults";
    const std::vector<float> s = Floats(*SoundSynthesis::EngineLoop(p));
    EXPECT_EQ(s.size(), 300u * static_cast<unsigned>(p.firings));
    EXPECT_GT(PowerAt(s, p.firingFrequency(), SoundSynthesis::SampleRate),
              20 * PowerAt(s, 1.25 * p.firingFrequency(), SoundSynthesis::SampleRate));
}

TEST(Synthesis, TheTyreSquealWandersInsteadOfHoldingOneTone) {
    // Tyres squeal at their lowest pitch for much of a slide: a squeal held within a few hertz turns
    // into a whistle over the whole race. The loop is 0.5 s, so its lines lie 2 Hz apart.
    const std::vector<float> s = Floats(*SoundSynthesis::TyreSqueal());
    std::vector<double> power;
    for (double f = 800; f <= 1400; f += 2)
        power.push_back(PowerAt(s, f, SoundSynthesis::SampleRate));
    const auto strongest = std::max_element(power.begin(), power.end()) - power.begin();
    double near = 0, total = 0;
    for (long i = 0; i < static_cast<long>(power.size()); ++i) {
        total += power[static_cast<std::size_t>(i)];
        if (std::abs(i - strongest) <= 10) near += power[static_cast<std::size_t>(i)]; // within 20 Hz
    }
    std::printf("squeal: %.2f of the fundamental's power within 20 Hz of its strongest line\n", near / total);
    EXPECT_LT(near / total, 0.5);
}

TEST(Synthesis, SameSoundEveryStart) {
    // Two separately generated loops must match sample for sample, so any noise in them has to
    // come from a fixed seed and not from the clock.
    EXPECT_EQ(SoundSynthesis::EngineLoop()->samples(), SoundSynthesis::EngineLoop()->samples());
}

} // namespace
