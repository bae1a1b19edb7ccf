#pragma once
// The options' view of the sound layer (playerdata/IAudioMixer): blends the current engine's mixer to a
// snapshot. Without a sound layer there is nothing playing and nothing to blend.
#include "playerdata/IAudioMixer.h"

class EngineAudioMixer final : public IAudioMixer {
public:
    void TransitionToSnapshot(const std::string& snapshot, float seconds) override;
};
