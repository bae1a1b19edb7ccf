/*
 * Fills and searches a small list of clips in which each name occurs once. Add keeps that rule, so
 * running Synthesise again replaces the made clips instead of growing the list.
 */
#include "engine/audio/SoundBank.h"

void SoundBank::Synthesise(const SoundSynthesis::EngineParameters& engine) {
    Add(SoundSynthesis::EngineLoop(engine));
    Add(SoundSynthesis::EngineLoadLoop(engine));
    Add(SoundSynthesis::Backfire());
    Add(SoundSynthesis::TyreSqueal());
    Add(SoundSynthesis::GroundRumble());
    Add(SoundSynthesis::Impact(SoundSynthesis::ImpactSurface::Hard));
    Add(SoundSynthesis::Impact(SoundSynthesis::ImpactSurface::Soft));
    Add(SoundSynthesis::Impact(SoundSynthesis::ImpactSurface::Barrier));
    Add(SoundSynthesis::UiClick());
}

void SoundBank::Add(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    for (auto& known : m_Clips) {
        if (known->name() == clip->name()) {
            // Replaced in its slot; holders of the old clip keep it alive through their own
            // pointers.
            known = std::move(clip);
            return;
        }
    }
    m_Clips.push_back(std::move(clip));
}

std::shared_ptr<AudioClip> SoundBank::Get(std::string_view name) const {
    for (const auto& clip : m_Clips)
        if (clip->name() == name) return clip;
    return nullptr;
}
