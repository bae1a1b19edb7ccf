#pragma once
// The audio layer: the OpenAL device (or none: silent), a fixed set of voices shared by every source,
// the one listener, the mixer and the clips. The engine updates it last each frame with the real frame
// time: it advances the mixer blend, places the listener, refreshes each voice's gain, pitch and
// position, frees voices whose clips ended, and keeps the silent clocks of sources without a voice.
// Every call works without a device; nothing allocates once the clips are on the device.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/EngineHooks.h"

#include <memory>
#include <utility>
#include <vector>

class AudioListener;
class AudioSource;

struct AudioOptions {
    AudioOutput output = AudioOutput::Device;
    int loopbackSampleRate = 48000;               // mixing rate of the loopback output, Hz
    int voices = 64;                              // sounds heard at once: three loops a car, bangs and UI
    bool synthesise = true;                       // make the game's clips (SoundBank::Synthesise) at start-up
    SoundSynthesis::EngineParameters engineSound; // the character of the made engine tone
};

class AudioSystem final : public IAudioHook {
public:
    explicit AudioSystem(AudioOptions options = {}, AudioMixerSettings mixer = AudioMixerSettings::Default());
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The audio system of the current engine, or null.
    static AudioSystem* Current();

    void Update(float unscaledDeltaTime) override;

    bool hasDevice() const { return m_Device != nullptr; }
    AudioMixer& mixer() { return m_Mixer; }
    SoundBank& clips() { return m_Clips; }
    // Loopback output only: mixes the next `frames` stereo frames into `out` (2 floats per frame).
    bool RenderLoopback(float* out, int frames);
    int voicesInUse() const;

    // For sources and listeners.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void StartClip(AudioSource& source);
    void StartOneShot(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale);
    void StopVoices(AudioSource& source);
    void SetListener(AudioListener* listener) { m_Listener = listener; }
    void ClearListener(AudioListener* listener);

private:
    struct Voice {
        unsigned source = 0;             // the OpenAL source
        AudioSource* owner = nullptr;    // null: free
        std::shared_ptr<AudioClip> clip; // kept alive while it plays
        bool oneShot = false;
        float volumeScale = 1;
    };
    int AcquireVoice(int priority);
    void StartVoice(int voice, AudioSource& owner, std::shared_ptr<AudioClip> clip, bool oneShot,
                    float scale);
    void ReleaseVoice(int voice);
    void Refresh(const Voice& voice) const;
    void PlaceListener() const;
    unsigned BufferOf(const std::shared_ptr<AudioClip>& clip);

    std::unique_ptr<AudioDevice> m_Device;
    AudioMixer m_Mixer;
    SoundBank m_Clips;
    std::vector<Voice> m_Voices;
    std::vector<std::pair<std::shared_ptr<AudioClip>, unsigned>> m_Buffers; // clips on the device
    std::vector<AudioSource*> m_Sources;                                    // enabled sources
    AudioListener* m_Listener = nullptr;
};
