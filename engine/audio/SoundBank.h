#pragma once
// The clips the game plays, by name. Synthesise adds the made sounds under the names the sound
// settings use: "EngineLoop", "EngineLoadLoop", "Backfire", "AsphaltSlip", "GroundSlip", "CollisionHard",
// "CollisionSoft", "CollisionBarrier", "UIClick".
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynthesis.h"

#include <memory>
#include <string_view>
#include <vector>

class SoundBank {
public:
    void Synthesise(const SoundSynthesis::EngineParameters& engine = {});
    // Adds or replaces the clip of the same name.
    void Add(std::shared_ptr<AudioClip> clip);
    // Null when there is no clip of that name.
    std::shared_ptr<AudioClip> Get(std::string_view name) const;
    int count() const { return static_cast<int>(m_Clips.size()); }

private:
    std::vector<std::shared_ptr<AudioClip>> m_Clips;
};
