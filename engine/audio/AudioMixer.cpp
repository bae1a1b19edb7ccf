/*
 * Blends the volume of each group between snapshots. TransitionTo keeps the present volumes as the
 * start and the snapshot's as the goal, Update moves between them, and Volume reads the result.
 * The volume vectors share the order of the settings' groups, so one index fits them all.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <string>

AudioMixer::AudioMixer(AudioMixerSettings settings)
    : m_Settings(std::move(settings)), m_Volumes(m_Settings.Groups().size(), 1.0f), m_From(m_Volumes),
      m_To(m_Volumes) {}

bool AudioMixer::TransitionTo(std::string_view snapshot, float seconds) {
    for (const AudioSnapshot& s : m_Settings.Snapshots()) {
        if (s.name != snapshot) continue;
        m_Current = s.name;
        m_From = m_Volumes;
        m_To = s.volumes;
        m_Elapsed = 0;
        m_Duration = seconds > 0 ? seconds : 0;
        if (m_Duration == 0) m_Volumes = m_To;
        return true;
    }
    Log::Error("Mixer snapshot '" + std::string(snapshot) + "' does not exist");
    return false;
}

void AudioMixer::Update(float seconds) {
    if (m_Duration <= 0) return;
    m_Elapsed += seconds;
    // Half a second into a 2 s blend t is 0.25, so a group going from 1 to 0.1 stands at 0.775.
    // The clamp makes a long frame end on the goal.
    const float t = Mathf::Clamp01(m_Elapsed / m_Duration);
    for (std::size_t g = 0; g < m_Volumes.size(); ++g)
        m_Volumes[g] = Mathf::Lerp(m_From[g], m_To[g], t);
    if (t >= 1) m_Duration = 0;
}

int AudioMixer::FindGroup(std::string_view group) const {
    const auto& groups = m_Settings.Groups();
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (groups[g] == group) return static_cast<int>(g);
    return -1;
}

float AudioMixer::GroupVolume(int group) const {
    return group >= 0 && group < static_cast<int>(m_Volumes.size()) ? m_Volumes[group] : 1.0f;
}

float AudioMixer::Volume(int group) const {
    // Group 0 is the master, so it must not be multiplied by itself.
    const float master = m_Volumes[0];
    return group > 0 ? master * GroupVolume(group) : master;
}
