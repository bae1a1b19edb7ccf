#pragma once
// The UI sound player, one per process: plays menu clicks and window sounds on a pool of 2D sources that
// grows only when every source is busy. A new source gets the priority (sources before it) x 8, so the
// oldest sounds are the last to lose their voice. Made on first use from the template named by
// ResourcesSettings.m_SoundControllerInUI; it survives scene loads.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include <memory>
#include <vector>

class AudioClip;
class AudioSource;

class SoundControllerInUI final : public Behaviour {
public:
    // Priority step between one pooled source and the next.
    static constexpr int PriorityStep = 8;

    Template SourceRef;                       // makes one source: an object with an AudioSource
    std::vector<Ref<AudioSource>> SourcePool; // every source made so far

    static SoundControllerInUI* Instance() { return s_Instance.Get(); }
    // Nothing for an empty clip; otherwise makes the player when there is none, then plays the clip.
    static void PlayAudioClip(const std::shared_ptr<AudioClip>& clip);
    static void CheckController();

    void Play(const std::shared_ptr<AudioClip>& clip);

    // The player's template: a 2D source on the "UI" mixer group. Registered under `name`.
    static void RegisterTemplate(const std::string& name);

protected:
    void Awake() override;

private:
    inline static Ref<SoundControllerInUI> s_Instance;
};
