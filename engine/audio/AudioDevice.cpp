/*
 * Opens an OpenAL output, either the default hardware device or a loopback device whose mix is
 * fetched through Render. Both paths end by making a context current, which later OpenAL calls
 * depend on. A null result means the game runs silent. The object is owned from the start, so an
 * early return lets the destructor release whatever was already opened.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioOutput output, int loopbackSampleRate) {
    if (output == AudioOutput::Silent) return nullptr;
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    if (output == AudioOutput::Device) {
        device->m_Device = alcOpenDevice(nullptr);
        if (!device->m_Device) {
            Log::Info("No audio device: the game runs silent");
            return nullptr;
        }
        device->m_Context = alcCreateContext(device->m_Device, nullptr);
    } else {
        // Asked before any device exists, hence the null device; the entry points below belong to
        // this extension and are looked up at run time.
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            Log::Warning("Audio loopback is not available: running silent");
            return nullptr;
        }
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        device->m_Render =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        device->m_Device = open ? open(nullptr) : nullptr;
        if (!device->m_Device || !device->m_Render) {
            Log::Warning("Audio loopback device could not open: running silent");
            return nullptr;
        }
        // A loopback device has no hardware format to adopt, so channels, sample type and rate
        // must be stated; the 0 ends the list.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     loopbackSampleRate,
                                     0};
        device->m_Context = alcCreateContext(device->m_Device, attributes);
    }
    if (!device->m_Context || !alcMakeContextCurrent(device->m_Context)) {
        Log::Warning("Audio context could not be made: running silent");
        return nullptr;
    }
    return device;
}

AudioDevice::~AudioDevice() {
    if (m_Context) {
        // The context is released, then destroyed, and the device closed last, because
        // alcCloseDevice fails while a context remains. The comparison leaves another current
        // context alone.
        if (alcGetCurrentContext() == m_Context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_Context);
    }
    if (m_Device) alcCloseDevice(m_Device);
}

// Only the loopback path sets m_Render, so a hardware device returns false and leaves the buffer
// untouched. Frames are stereo floats: 512 frames need room for 1024 values.
bool AudioDevice::Render(float* out, int frames) {
    if (!m_Render || frames <= 0) return false;
    m_Render(m_Device, out, frames);
    return true;
}
