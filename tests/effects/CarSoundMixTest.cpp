// What a grid of cars sounds like through the real mixer (OpenAL's loopback device): headroom, how the
// engine follows load, and no tone that stays whatever the cars do.
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "vehicle/CarController.h"
#include "vehicle/FXController.h"
#include "vehicle/ProvingGround.h"
#include "vehicle/ScriptedDriver.h"
#include "vehicle/effects/CarSoundController.h"
#include "vehicle/effects/RaceEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

namespace {

// Divides evenly by the 60 frames a second used below: 800 samples a frame, so sound and game time
// do not drift apart.
constexpr int kRate = 48000;

// A recording with one sample per channel at each index; both channels must have the same length,
// as Rms and Spectrum index them together.
struct Mix {
    std::vector<float> left, right;
    // The largest absolute sample of either channel, or 0 for an empty mix.
    float Peak() const {
        float peak = 0;
        for (const auto* channel : {&left, &right})
            for (float s : *channel)
                peak = std::max(peak, std::fabs(s));
        return peak;
    }
    // Averages the power of both channels before the root, so a constant 0.6 on the left with
    // silence on the right gives about 0.42. An empty mix gives 0.
    float Rms() const {
        double sum = 0;
        for (std::size_t i = 0; i < left.size(); ++i)
            sum += 0.5 * (static_cast<double>(left[i]) * left[i] + static_cast<double>(right[i]) * right[i]);
        return left.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(left.size())));
    }
    // Magnitude spectrum of the mono sum of the first 2^k samples, bin width kRate / 2^k Hz.
    std::vector<float> Spectrum() const {
        // The transform needs a power of two, so the tail is left out: 0.75 s is 36000 samples, of
        // which 32768 are used, in bins of about 1.5 Hz. The mix must hold at least one sample.
        std::size_t n = 1;
        while (n * 2 <= left.size())
            n *= 2;
        std::vector<std::complex<float>> x(n);
        for (std::size_t i = 0; i < n; ++i) {
            // The Hann window fades both ends to zero. Without it a tone that does not fit a whole
            // number of cycles would spread over many bins and raise the band's median.
            const float hann =
                0.5f - 0.5f * std::cos(6.2831853f * static_cast<float>(i) / static_cast<float>(n));
            x[i] = 0.5f * (left[i] + right[i]) * hann;
        }
        // Puts the samples in bit-reversed order, with j counting up from the top bit. For n = 8,
        // index 1 swaps with 4 and 3 with 6; the test i < j keeps a pair from being swapped back.
        for (std::size_t i = 1, j = 0; i < n; ++i) {
            std::size_t bit = n >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j) std::swap(x[i], x[j]);
        }
        // Joins transforms of half the length into ones of length len, working in place. Both
        // inputs are copied to a and b before either slot is overwritten.
        for (std::size_t len = 2; len <= n; len <<= 1) {
            const std::complex<float> w = std::polar(1.0f, -6.2831853f / static_cast<float>(len));
            for (std::size_t i = 0; i < n; i += len) {
                std::complex<float> wk = 1;
                for (std::size_t k = 0; k < len / 2; ++k) {
                    const auto a = x[i + k], b = x[i + k + len / 2] * wk;
                    x[i + k] = a + b;
                    x[i + k + len / 2] = a - b;
                    wk *= w;
                }
            }
        }
        // The input is real, so the upper half only mirrors the lower one. Callers rely on getting
        // n / 2 values when they work out the bin width.
        std::vector<float> magnitude(n / 2);
        for (std::size_t i = 0; i < n / 2; ++i)
            magnitude[i] = std::abs(x[i]);
        return magnitude;
    }
};

// Runs cars through the real mixer and keeps what it renders. A test places its cars with Grid,
// sets the pedals with Throttle and records with Play; the game carries on from one Play to the
// next, so the order of calls matters.
class CarSoundMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(B::LoadError(), "");
        AudioOptions options;
        options.output = AudioOutput::Loopback;
        options.loopbackSampleRate = kRate;
        auto audio = std::make_unique<AudioSystem>(options);
        // The engine takes ownership below, so the plain pointer is kept for rendering and is
        // valid only as long as the engine holds the system.
        m_Audio = audio.get();
        m_Ground.Engine().SetAudio(std::move(audio));
        ASSERT_TRUE(m_Audio->hasDevice()) << "OpenAL loopback is needed for these tests";
        m_Ears = GameObject::Create("Ears");
        m_Ears->AddComponent<AudioListener>();
    }

    // `count` cars on a grid of two columns 4 m apart and rows 8 m apart, facing +z, the ears where
    // the chase camera sits behind the first row.
    void Grid(int count) {
        // Car 0 stands at x = -2 and car 1 at x = 2 in the front row, and car 2 is 8 m behind car
        // 0.
        for (int i = 0; i < count; ++i) {
            const Vector3 at{(i % 2) * 4.0f - 2.0f, 0.05f, -(i / 2) * 8.0f};
            m_Cars.push_back(
                m_Ground.Spawn("SportCar", at, 0, *B::GameSettings().RaceRegimeSettings(), 0.2f));
            // A failure here leaves Grid, not the test that called it.
            ASSERT_TRUE(m_Cars.back());
        }
        // Grid places the ears itself, so a test that wants them elsewhere must move them
        // afterwards.
        m_Ears->transform()->SetPosition({-2, 2.3f, -6});
    }
    // The value stays on the drivers until the next call, across any number of Play calls.
    void Throttle(float vertical) {
        for (auto& car : m_Cars)
            car.Driver->Vertical = vertical;
    }
    // `seconds` of the game in 60 Hz frames, with the mix of each frame kept.
    Mix Play(float seconds) {
        Mix mix;
        // Part frames are cut off: 0.75 s gives 45 frames, and anything shorter than one frame
        // gives none.
        const int frames = static_cast<int>(seconds * 60);
        // Room for 800 samples of two interleaved channels, 1600 floats.
        std::vector<float> block(static_cast<std::size_t>(kRate / 60) * 2);
        for (int f = 0; f < frames; ++f) {
            m_Ground.Engine().StepFrame(1.0f / 60);
            // Rendered after the frame, so the block already holds the pitches and volumes that
            // frame set. The length counts samples per channel, not floats.
            m_Audio->RenderLoopback(block.data(), kRate / 60);
            for (std::size_t i = 0; i < block.size(); i += 2) {
                mix.left.push_back(block[i]);
                mix.right.push_back(block[i + 1]);
            }
        }
        return mix;
    }

    ProvingGround m_Ground;
    AudioSystem* m_Audio = nullptr;
    GameObject* m_Ears = nullptr;
    std::vector<ProvingGround::Car> m_Cars;
};

// Brightness: the power-weighted mean frequency of the spectrum below 8 kHz, Hz.
float Centroid(const Mix& mix) {
    const auto spectrum = mix.Spectrum();
    // The spectrum holds half as many values as samples transformed, hence the factor 2.
    const float bin = static_cast<float>(kRate) / static_cast<float>(2 * spectrum.size());
    double weighted = 0, total = 0;
    for (std::size_t i = 0; i < spectrum.size() && static_cast<float>(i) * bin < 8000; ++i) {
        // Squaring lets strong lines count for more than weak noise: power 3 at 100 Hz and power 1
        // at 500 Hz give a mean of 200 Hz.
        const double power = static_cast<double>(spectrum[i]) * spectrum[i];
        weighted += static_cast<double>(i) * bin * power;
        total += power;
    }
    return total > 0 ? static_cast<float>(weighted / total) : 0.0f;
}

// How far the strongest line between `low` and `high` Hz stands above the band's median: a held tone
// stands far out, engines, hiss and a wandering squeal do not.
float LineAboveBand(const Mix& mix, float low, float high) {
    const auto spectrum = mix.Spectrum();
    const float bin = static_cast<float>(kRate) / static_cast<float>(2 * spectrum.size());
    // Copies the band because the median search reorders it. The band must span at least one bin
    // and end below half the sample rate. For 1.5 s of sound, 600 to 1100 Hz covers bins 819 to
    // 1500.
    std::vector<float> band(spectrum.begin() + static_cast<long>(low / bin),
                            spectrum.begin() + static_cast<long>(high / bin));
    const float strongest = *std::max_element(band.begin(), band.end());
    // Puts only the middle value in its sorted place, which is all the median needs; with an even
    // count it is the upper of the two middle values.
    std::nth_element(band.begin(), band.begin() + static_cast<long>(band.size() / 2), band.end());
    const float median = band[band.size() / 2];
    return median > 0 ? strongest / median : 0.0f;
}

TEST_F(CarSoundMixTest, TenCarsOnTheGridLeaveHeadroomIdlingAndPullingAwayFlatOut) {
    Grid(10);
    const float idle = Play(1.5f).Peak();
    Throttle(1);
    // The launch and the flat-out drive are one run cut into two recordings, so the peak of each
    // can be printed and checked by itself.
    const float launch = Play(2.0f).Peak();
    const float flatOut = Play(2.0f).Peak();
    std::printf("peak of the mix: idle %.3f, launch %.3f, flat out %.3f\n", idle, launch, flatOut);
    for (float peak : {idle, launch, flatOut})
        EXPECT_LT(peak, 0.9f) << "full scale is 1";
}

TEST_F(CarSoundMixTest, ABumpForEveryCarOfAFlatOutGridStillLeavesHeadroom) {
    // The cameras' view decides which cars make collision sounds: one sees the whole grid from the ears.
    RenderWorld::InstallHeadless(m_Ground.Engine());
    m_Ears->AddComponent<Camera>();
    const auto settings = RaceEffectsSettings::Load();
    ASSERT_TRUE(settings);
    FXController* fx = RaceEffects::Create(*settings);
    Grid(10);
    // The view direction is set from the old place behind the front row, and the move to z = 6
    // then keeps it, so the camera looks back down the grid from in front. Both lines must follow
    // Grid, which moves the ears.
    m_Ears->transform()->LookAt({0, 0, -20});
    m_Ears->transform()->SetPosition({-2, 2.3f, 6});
    Throttle(1);
    Play(1.0f);
    // A firm bump each (72 km/h between the bodies), as a grid that touches in the first corner makes.
    for (auto& car : m_Cars)
        fx->PlayCollisionSound(*car.Controller, 0, car.Controller->transform()->position(), 20);
    // Counted before another frame runs, while the bumps have just begun.
    int bumps = 0;
    for (AudioSource* source : fx->gameObject()->GetComponentsInChildren<AudioSource>())
        bumps += source->audible();
    EXPECT_EQ(bumps, 10) << "every bump is heard over the engines and tyres";
    const float peak = Play(0.5f).Peak();
    std::printf("peak of the mix with ten bumps: %.3f\n", peak);
    // The limit is full scale itself, looser than the 0.9 asked of the engines and tyres alone.
    EXPECT_LT(peak, 1.0f);
}

TEST_F(CarSoundMixTest, TheEngineGetsLouderAndBrighterUnderLoadAtTheSameEngineSpeed) {
    Grid(1);
    auto* sound = m_Cars[0].Controller->GetComponent<CarSoundController>();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->EngineLoadSource);
    sound->SetEnabled(false); // the test plays the car's readings itself
    const float maxRpm = m_Cars[0].Controller->GetMaxRPM();
    struct Reading {
        float rms, centroid;
    };
    // Feeds fixed readings for 30 frames, half a second, and then records 0.75 s without further
    // updates. The disabled controller leaves the sources as they are, so the recording holds one
    // steady state.
    auto listen = [&](float rpm, float load) {
        for (int i = 0; i < 30; ++i) { // the heard load settles
            sound->UpdateSound(rpm, 0, 0);
            sound->UpdateLoad(load, 1.0f / 60);
            Play(1.0f / 60);
        }
        const Mix mix = Play(0.75f);
        return Reading{mix.Rms(), Centroid(mix)};
    };
    for (float share : {0.15f, 0.5f, 0.8f}) {
        // Off the throttle is measured first and the load follows on the same car, so the engine
        // speed is the only thing the pair shares.
        const Reading off = listen(share * maxRpm, 0), on = listen(share * maxRpm, 1);
        std::printf(
            "at %.0f rpm: off the throttle rms %.4f centroid %.0f Hz, flat out rms %.4f centroid %.0f Hz\n",
            share * maxRpm, off.rms, off.centroid, on.rms, on.centroid);
        // A factor of 1.8 in level is about 5 dB.
        EXPECT_GT(on.rms, 1.8f * off.rms) << share;
        EXPECT_GT(on.centroid, 1.2f * off.centroid) << share;
    }
}

TEST_F(CarSoundMixTest, TheHeardLoadFollowsTheThrottleThatDrivesTheEngine) {
    Grid(1);
    auto* sound = m_Cars[0].Controller->GetComponent<CarSoundController>();
    ASSERT_NE(sound, nullptr);
    CarController& car = *m_Cars[0].Controller;
    // The steps run on without a reset, so each starts from the speed the last one left. The same
    // pedal value of -1 brakes while the car still rolls forward, with no load, and drives it
    // backwards afterwards, with full load; the times have to keep those two phases apart.
    struct Step {
        float throttle, seconds;
        float load; // heard at the end
        const char* what;
    } steps[] = {
        {0, 1, 0, "idle"},
        {1, 2, 1, "pulling away"},
        {-1, 0.5f, 0, "braking from speed"},
        {-1, 1.5f, 1, "then reversing"},
        {0, 1, 0, "off the throttle"},
    };
    for (const Step& step : steps) {
        Throttle(step.throttle);
        Play(step.seconds);
        EXPECT_NEAR(sound->EngineLoad(), step.load, 0.05f) << step.what << ", gear " << car.CurrentGear();
        EXPECT_NEAR(sound->EngineLoadSource->volume(), step.load * sound->EngineLoadVolume, 0.05f)
            << step.what;
        // Both loops must keep the same pitch, or they would sound like two engines.
        EXPECT_FLOAT_EQ(sound->EngineLoadSource->pitch(), sound->EngineSource->pitch()) << step.what;
    }
}

TEST_F(CarSoundMixTest, TyresStayQuietWhileTheGridDrivesWithinTheirGrip) {
    Grid(10);
    // The ears ride along with the first car, or the grid would drive away from them and the
    // recordings would fade. The offset is set after the parent, as it is measured from the car.
    m_Ears->transform()->SetParent(m_Cars[0].Controller->transform(), false);
    m_Ears->transform()->SetLocalPosition({0, 2.3f, -6});
    // Tells how many cars squeal at the moment of the call, so it sees the end of a Play and not
    // what happened during it.
    auto squealing = [&] {
        int count = 0;
        for (auto& car : m_Cars)
            count += car.Controller->GetComponent<CarSoundController>()->SlipSource->isPlaying();
        return count;
    };
    Throttle(1);
    // This recording is thrown away, so wheelspin at the start does not reach the one that is
    // measured.
    Play(2.0f); // the launch may spin the wheels
    const Mix flatOut = Play(1.5f);
    EXPECT_EQ(squealing(), 0) << "flat out in a high gear";
    Throttle(0.4f);
    const Mix cruising = Play(1.5f);
    EXPECT_EQ(squealing(), 0) << "cruising";
    // These figures are only printed for the reader and no limit is set on them.
    std::printf("strongest line over the 600-1100 Hz band's median: flat out %.1f, cruising %.1f\n",
                LineAboveBand(flatOut, 600, 1100), LineAboveBand(cruising, 600, 1100));
}

} // namespace
