/*
 * Keeps one emitter's settings and play state, and leaves the sounding to the audio system it
 * registers with while enabled. Play and Stop set the state here and ask the system for voices;
 * without a voice, AdvanceSilently moves m_Time instead.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

void AudioSource::SetVolume(float volume) {
    m_Volume = Mathf::Clamp01(std::isnan(volume) ? 0.0f : volume);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_Clip) return;
    if (m_Playing) Stop();
    m_Clip = std::move(clip);
}

void AudioSource::SetPriority(int priority) {
    m_Priority = Mathf::Clamp(priority, HighestPriority, LowestPriority);
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    // The floor keeps the reference distance above zero, and the maximum never drops below the
    // minimum: (10, 5) becomes 10 and 10.
    m_MinDistance = std::max(0.01f, minDistance);
    m_MaxDistance = std::max(m_MinDistance, maxDistance);
}

void AudioSource::SetOutputGroup(std::string group) {
    m_OutputGroup = std::move(group);
    if (m_System) m_Group = m_System->mixer().FindGroup(m_OutputGroup);
}

void AudioSource::Play() {
    // This also ends the source's one-shots, since StopVoices frees each voice it owns.
    Stop();
    if (!m_Clip) return;
    m_Playing = true;
    const float length = m_Clip->length();
    // A start time of 7 s in a 3 s clip begins at 1 s; the length test avoids fmod by zero.
    m_Time = length > 0 ? std::fmod(std::max(0.0f, m_StartTime), length) : 0.0f;
    if (m_System) m_System->StartClip(*this);
}

void AudioSource::Stop() {
    if (m_System) m_System->StopVoices(*this);
    m_Playing = false;
    m_Time = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (clip && m_System) m_System->StartOneShot(*this, std::move(clip), Mathf::Clamp01(volumeScale));
}

void AudioSource::AdvanceSilently(float seconds) {
    if (!m_Playing || m_Voice >= 0 || !m_Clip || m_Pitch <= 0) return;
    m_Time += seconds * m_Pitch;
    const float length = m_Clip->length();
    if (m_Time < length) return;
    if (m_Loop && length > 0)
        m_Time = std::fmod(m_Time, length);
    else
        m_Playing = false;
}

void AudioSource::OnEnable() {
    // Register comes first because Play gets a voice only once m_System is set.
    if (AudioSystem* system = AudioSystem::Current()) system->Register(*this);
    if (m_PlayOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (m_System) m_System->Unregister(*this);
}
