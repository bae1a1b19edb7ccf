#pragma once
// A sound emitter on a game object: plays its clip (looping or once) at its volume and pitch, from its
// object's position (3D) or straight into both ears (2D), through a mixer group, and can fire one-shot
// clips on top. Under an audio system with a device it takes a voice of the mixer; when voices run out
// the lowest priority sound gives its voice up. Without a device it keeps time silently, so isPlaying
// still ends when a clip would have ended.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <string>

class AudioSystem;

class AudioSource : public Behaviour {
public:
    static constexpr int HighestPriority = 0;
    static constexpr int DefaultPriority = 128;
    static constexpr int LowestPriority = 256;

    const std::shared_ptr<AudioClip>& clip() const { return m_Clip; }
    // A different clip stops what plays (isPlaying turns false) and is heard from the next Play; the
    // clip already set changes nothing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return m_Volume; }
    // Limited to 0..1.
    void SetVolume(float volume);
    float pitch() const { return m_Pitch; }
    // Playback speed: 2 plays an octave higher and twice as fast; 0 or less holds the sound still.
    void SetPitch(float pitch) { m_Pitch = pitch; }
    bool loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    bool playOnAwake() const { return m_PlayOnAwake; }
    // Starts the clip whenever the source is enabled.
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    int priority() const { return m_Priority; }
    // 0 (kept longest) .. 256 (given up first); limited to that range.
    void SetPriority(int priority);
    bool spatial() const { return m_Spatial; }
    void SetSpatial(bool spatial) { m_Spatial = spatial; }
    // Full volume up to `minDistance`, fading beyond, no further fade past `maxDistance`, m.
    void SetDistances(float minDistance, float maxDistance);
    float minDistance() const { return m_MinDistance; }
    float maxDistance() const { return m_MaxDistance; }
    const std::string& outputGroup() const { return m_OutputGroup; }
    // A mixer group name ("Engine", "Effects", "UI"); empty or unknown plays through the master alone.
    void SetOutputGroup(std::string group);

    // Where Play starts in the clip, s (wrapped into the clip's length when it starts). Loops of many
    // emitters started together (a grid of engines) would otherwise add up in phase.
    void SetStartTime(float seconds) { m_StartTime = seconds; }
    float startTime() const { return m_StartTime; }
    // Starts the clip at startTime() (nothing without a clip).
    void Play();
    void Stop();
    // Plays `clip` once on top of whatever plays, at volume() x `volumeScale`; Stop ends it too.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // The clip started by Play is still going (one-shots do not count).
    bool isPlaying() const { return m_Playing; }
    // Playing and actually heard on a device voice.
    bool audible() const { return m_Voice >= 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    // The silent clock: advances the play position when no voice plays the clip.
    void AdvanceSilently(float seconds);

    std::shared_ptr<AudioClip> m_Clip;
    float m_Volume = 1; // 0..1
    float m_Pitch = 1;  // playback speed factor
    bool m_Loop = false;
    bool m_PlayOnAwake = false;
    int m_Priority = DefaultPriority;
    bool m_Spatial = true;     // 3D from the object's position; false: 2D
    float m_MinDistance = 5;   // m
    float m_MaxDistance = 200; // m
    std::string m_OutputGroup;
    int m_Group = -1; // resolved mixer group while registered
    bool m_Playing = false;
    float m_StartTime = 0;           // where Play starts, s
    float m_Time = 0;                // play position of the silent clock, s
    int m_Voice = -1;                // the device voice of the clip, -1 when none
    AudioSystem* m_System = nullptr; // where it is registered while enabled
    int m_SystemIndex = -1;          // slot in the system's list
};
