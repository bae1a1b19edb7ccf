/*
 * Shares a fixed pool of OpenAL sources, the voices, among the registered AudioSources. A start
 * goes through AcquireVoice, which may take a voice from a less important sound, then StartVoice,
 * which attaches the clip's buffer and plays it. Update then refreshes the voices each frame and
 * frees those that have ended. A voice playing a source's main clip is linked both ways, by its
 * owner and the source's m_Voice, while a one-shot knows just its owner. Without a device the
 * voice list stays empty and sources keep time by themselves.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <AL/al.h>

#include <algorithm>

namespace {

// OpenAL's axes are right-handed with -Z ahead; ours have +Z ahead.
void ToAl(const Vector3& v, ALfloat* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

constexpr float kMinPitch = 0.01f; // OpenAL refuses 0 and below
constexpr float kMaxPitch = 8.0f;

} // namespace

AudioSystem::AudioSystem(AudioOptions options, AudioMixerSettings mixer)
    : m_Device(AudioDevice::Open(options.output, options.loopbackSampleRate)), m_Mixer(std::move(mixer)) {
    if (options.synthesise) m_Clips.Synthesise(options.engineSound);
    m_Sources.reserve(256);
    if (!m_Device) return;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    m_Voices.resize(static_cast<std::size_t>(std::max(1, options.voices)));
    for (Voice& voice : m_Voices) {
        alGenSources(1, &voice.source);
        // The first refusal ends the loop, so the zero handles all sit at the tail: if 64 are
        // asked for and 40 granted, entries 40 to 63 are erased below.
        if (alGetError() != AL_NO_ERROR) {
            voice.source = 0;
            break;
        }
    }
    // Keep only the voices the device gave.
    m_Voices.erase(
        std::find_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return v.source == 0; }),
        m_Voices.end());
}

AudioSystem::~AudioSystem() {
    // Sources can outlive the system; with m_System null their later calls skip it.
    for (AudioSource* source : m_Sources) {
        source->m_System = nullptr;
        source->m_Voice = -1;
    }
    if (!m_Device) return;
    // Voices go before buffers, since OpenAL will not delete a buffer still attached to a source.
    // The device is still open, as members are destroyed after this body.
    for (Voice& voice : m_Voices) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        alDeleteSources(1, &voice.source);
    }
    for (auto& [clip, buffer] : m_Buffers)
        alDeleteBuffers(1, &buffer);
}

AudioSystem* AudioSystem::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    // Gives null when the engine's audio hook is of another type.
    return dynamic_cast<AudioSystem*>(Engine::Current().audio());
}

bool AudioSystem::RenderLoopback(float* out, int frames) {
    return m_Device && m_Device->Render(out, frames);
}

int AudioSystem::voicesInUse() const {
    return static_cast<int>(
        std::count_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return v.owner; }));
}

void AudioSystem::Register(AudioSource& source) {
    if (source.m_System) return;
    source.m_System = this;
    source.m_SystemIndex = static_cast<int>(m_Sources.size());
    source.m_Group = m_Mixer.FindGroup(source.m_OutputGroup);
    m_Sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    if (source.m_System != this) return;
    StopVoices(source);
    const int index = source.m_SystemIndex;
    // Removal moves the last source into the gap, so list order is not kept: removing slot 1 of 4
    // puts the source from slot 3 there. The removed source's own index is reset last, because
    // when it is itself the last entry the next line writes to it.
    m_Sources[index] = m_Sources.back();
    m_Sources[index]->m_SystemIndex = index;
    m_Sources.pop_back();
    source.m_System = nullptr;
    source.m_SystemIndex = -1;
}

void AudioSystem::ClearListener(AudioListener* listener) {
    if (m_Listener == listener) m_Listener = nullptr;
}

// Returns a free voice at once, else steals one, else gives -1. For a new sound of priority 128
// against owners at 100, 200 and 256, the one at 256 loses its voice. Equal priority is never
// stolen, and among equal candidates the first found goes.
int AudioSystem::AcquireVoice(int priority) {
    int steal = -1;
    for (int v = 0; v < static_cast<int>(m_Voices.size()); ++v) {
        const Voice& voice = m_Voices[v];
        if (!voice.owner) return v;
        // The least important sound that is less important than the new one gives its voice up.
        if (voice.owner->m_Priority > priority &&
            (steal < 0 || voice.owner->m_Priority > m_Voices[steal].owner->m_Priority))
            steal = v;
    }
    // A main clip that loses its voice keeps m_Playing, so the silent clock takes over.
    if (steal >= 0) ReleaseVoice(steal);
    return steal;
}

unsigned AudioSystem::BufferOf(const std::shared_ptr<AudioClip>& clip) {
    // Matches by pointer, not by name. The list shares ownership of each clip, so a known address
    // cannot be reused by a new one.
    for (const auto& [known, buffer] : m_Buffers)
        if (known == clip) return buffer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, clip->samples().data(),
                 static_cast<ALsizei>(clip->samples().size() * sizeof(std::int16_t)), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Warning("Sound '" + clip->name() + "' could not be loaded to the audio device");
        // A failed upload is not remembered, so the next start of this clip tries again.
        return 0;
    }
    m_Buffers.emplace_back(clip, buffer);
    return buffer;
}

void AudioSystem::StartVoice(int v, AudioSource& owner, std::shared_ptr<AudioClip> clip, bool oneShot,
                             float scale) {
    // Fetched before the voice is filled in, so a failure leaves the voice free.
    const ALuint buffer = BufferOf(clip);
    if (!buffer) return;
    Voice& voice = m_Voices[v];
    voice.owner = &owner;
    voice.clip = std::move(clip);
    voice.oneShot = oneShot;
    voice.volumeScale = scale;
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice.source, AL_LOOPING, !oneShot && owner.m_Loop ? AL_TRUE : AL_FALSE);
    // Needs owner and volumeScale set above; running before the play call, it keeps the previous
    // sound's gain and position from being heard.
    Refresh(voice);
    if (!oneShot) alSourcef(voice.source, AL_SEC_OFFSET, owner.m_Time);
    alSourcePlay(voice.source);
    // One-shots leave m_Voice alone, so audible() and the silent clock follow the main clip.
    if (!oneShot) owner.m_Voice = v;
}

void AudioSystem::StartClip(AudioSource& source) {
    if (!m_Device || !source.m_Clip) return;
    const int v = AcquireVoice(source.m_Priority);
    if (v >= 0) StartVoice(v, source, source.m_Clip, false, 1);
}

void AudioSystem::StartOneShot(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!m_Device) return;
    const int v = AcquireVoice(source.m_Priority);
    if (v >= 0) StartVoice(v, source, std::move(clip), true, volumeScale);
}

void AudioSystem::ReleaseVoice(int v) {
    Voice& voice = m_Voices[v];
    // The stop must come first, as OpenAL rejects a buffer change on a playing source.
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    if (voice.owner && !voice.oneShot) voice.owner->m_Voice = -1;
    voice.owner = nullptr;
    voice.clip.reset();
}

void AudioSystem::StopVoices(AudioSource& source) {
    for (int v = 0; v < static_cast<int>(m_Voices.size()); ++v)
        if (m_Voices[v].owner == &source) ReleaseVoice(v);
}

void AudioSystem::Refresh(const Voice& voice) const {
    const AudioSource& s = *voice.owner;
    // Volume 0.5, scale 0.5 and a mixer volume of 0.1 give a gain of 0.025.
    alSourcef(voice.source, AL_GAIN, s.m_Volume * voice.volumeScale * m_Mixer.Volume(s.m_Group));
    alSourcef(voice.source, AL_PITCH, Mathf::Clamp(s.m_Pitch, kMinPitch, kMaxPitch));
    ALfloat position[3] = {0, 0, 0};
    if (s.m_Spatial) ToAl(s.transform()->position(), position);
    // A 2D sound sits at zero relative to the listener, so it neither pans nor fades with
    // distance.
    alSourcei(voice.source, AL_SOURCE_RELATIVE, s.m_Spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(voice.source, AL_POSITION, position);
    alSourcef(voice.source, AL_REFERENCE_DISTANCE, s.m_MinDistance);
    alSourcef(voice.source, AL_MAX_DISTANCE, s.m_MaxDistance);
}

void AudioSystem::PlaceListener() const {
    ALfloat position[3] = {0, 0, 0};
    // Forward, then up: the OpenAL form of an unrotated listener, used when there is none.
    ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
    if (m_Listener) {
        const Transform& t = *m_Listener->transform();
        ToAl(t.position(), position);
        ToAl(t.forward(), orientation);
        ToAl(t.up(), orientation + 3);
    }
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioSystem::Update(float unscaledDeltaTime) {
    // The blend moves first so that Refresh uses this frame's group volumes.
    m_Mixer.Update(unscaledDeltaTime);
    if (m_Device) {
        PlaceListener();
        for (int v = 0; v < static_cast<int>(m_Voices.size()); ++v) {
            Voice& voice = m_Voices[v];
            if (!voice.owner) continue;
            ALint state = AL_STOPPED;
            alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
            if (state == AL_STOPPED) {
                // Saved because ReleaseVoice clears the owner.
                AudioSource* owner = voice.owner;
                const bool main = !voice.oneShot;
                ReleaseVoice(v);
                // Cleared before the loop below, so AdvanceSilently skips a clip that has just
                // ended.
                if (main) owner->m_Playing = false;
                continue;
            }
            // Set again each frame so that SetLoop takes effect on a clip already playing.
            if (!voice.oneShot) alSourcei(voice.source, AL_LOOPING, voice.owner->m_Loop ? AL_TRUE : AL_FALSE);
            Refresh(voice);
        }
    }
    for (AudioSource* source : m_Sources)
        source->AdvanceSilently(unscaledDeltaTime);
}
