#pragma once
// The OpenAL device and context the audio system mixes into: the machine's sound output, or an
// in-memory loopback device (tests render what was played, faster than real time, no sound card).
// Open returns null when there is no device: the audio system then runs silent.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>

enum class AudioOutput {
    Device,   // the default sound output; silent when there is none
    Loopback, // mixed into memory on request (RenderLoopback)
    Silent    // no OpenAL at all
};

class AudioDevice {
public:
    static std::unique_ptr<AudioDevice> Open(AudioOutput output, int loopbackSampleRate);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool loopback() const { return m_Render != nullptr; }
    // Loopback only: mixes `frames` stereo float frames (interleaved left, right) into `out`.
    bool Render(float* out, int frames);

private:
    AudioDevice() = default;
    ALCdevice* m_Device = nullptr;
    ALCcontext* m_Context = nullptr;
    LPALCRENDERSAMPLESSOFT m_Render = nullptr;
};
