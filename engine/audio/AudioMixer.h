#pragma once
// Group volumes and the blend between snapshots. TransitionTo moves every group from where it is now
// to the snapshot's volume, linearly over the given real seconds (so it also runs while the game is
// paused); a new transition starts from wherever the previous one had got to.
#include "engine/audio/AudioMixerSettings.h"

#include <string_view>
#include <vector>

class AudioMixer {
public:
    explicit AudioMixer(AudioMixerSettings settings = AudioMixerSettings::Default());

    // False (and an error logged) for an unknown snapshot; `seconds` <= 0 switches at once.
    bool TransitionTo(std::string_view snapshot, float seconds);
    // Advances the blend by real seconds.
    void Update(float seconds);

    // Group index by name, -1 when there is none.
    int FindGroup(std::string_view group) const;
    // Volume a source of `group` plays at: its group's times the master's, 0..1. An invalid group plays
    // through the master alone.
    float Volume(int group) const;
    float GroupVolume(int group) const;
    // The snapshot of the last transition (empty before the first).
    const std::string& currentSnapshot() const { return m_Current; }

private:
    AudioMixerSettings m_Settings;
    std::vector<float> m_Volumes; // now, per group
    std::vector<float> m_From;    // at the start of the transition
    std::vector<float> m_To;      // the snapshot's
    float m_Elapsed = 0;          // s into the transition
    float m_Duration = 0;         // s of the transition; 0: none running
    std::string m_Current;
};
