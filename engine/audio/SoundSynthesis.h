#pragma once
// The game's sounds made from numbers at start-up, so no sound files need shipping: a looping engine
// tone, tyre squeal on asphalt, a rumble on ground, a backfire bang, impacts per surface and a UI
// click. Loops close seamlessly: every frequency in them repeats a whole number of times per loop.
#include "engine/audio/AudioClip.h"

#include "engine/storage/FieldReader.h"

#include <memory>

namespace SoundSynthesis {

inline constexpr int SampleRate = 44100; // Hz of every made clip

// The engine tone at pitch 1: the car sets the pitch from the engine rpm.
struct EngineParameters {
    int firingSamples = 400;   // samples between two cylinder firings (44100 / 400 = 110 Hz firing rate)
    int firings = 96;          // firings per loop (even, so the uneven pairs close too)
    float decay = 0.35f;       // how long a firing rings, fraction of the firing period
    float unevenness = 0.18f;  // every other firing weaker: the lumpy half-order note, 0..1
    float roughness = 0.12f;   // random firing strength, 0..1
    float timingJitter = 2.0f; // random firing delay, samples
    float noise = 0.25f;       // exhaust hiss in each firing, relative to the tone
    float brightness = 3500;   // low-pass that takes the edge off, Hz
    unsigned seed = 7;         // another seed gives another engine of the same character
    float loadBrightness = 3;  // the loop under load: low-pass this many times higher
    float loadNoise = 2;       // and this many times the hiss
    // Keys "m_FiringSamples", "m_Firings", "m_Decay", "m_Unevenness", "m_Roughness", "m_TimingJitter",
    // "m_Noise", "m_Brightness", "m_Seed", "m_LoadBrightness", "m_LoadNoise"; missing keys keep the
    // defaults.
    static EngineParameters FromJson(FieldReader reader);
    float firingFrequency() const {
        return static_cast<float>(SampleRate) / static_cast<float>(firingSamples);
    }
};

std::shared_ptr<AudioClip> EngineLoop(const EngineParameters& parameters = {});
// The same engine pulling hard: the same firings, brighter and rougher. A car blends it in with the
// throttle, so loudness and timbre follow the load.
std::shared_ptr<AudioClip> EngineLoadLoop(const EngineParameters& parameters = {});
// A squealing tyre on asphalt: a wavering high tone over hiss, looping.
std::shared_ptr<AudioClip> TyreSqueal();
// Tyres on ground or dirt: low rumble with gravel crackle, looping.
std::shared_ptr<AudioClip> GroundRumble();
// A single exhaust bang.
std::shared_ptr<AudioClip> Backfire();

enum class ImpactSurface {
    Hard,   // car body or concrete: metallic crunch
    Soft,   // ground, grass: dull thud
    Barrier // tyre walls and plastic barriers: bouncy knock with a rattle
};
std::shared_ptr<AudioClip> Impact(ImpactSurface surface);
// A short tick for buttons.
std::shared_ptr<AudioClip> UiClick();

} // namespace SoundSynthesis
