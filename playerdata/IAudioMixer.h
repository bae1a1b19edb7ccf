#pragma once
// What the options need from the sound layer: blending the mixer to a named snapshot. The sound layer
// installs the real one; until then nothing is played, so there is nothing to blend.
#include <string>

class IAudioMixer {
public:
    virtual ~IAudioMixer() = default;
    virtual void TransitionToSnapshot(const std::string& snapshot, float seconds) = 0;
};

class NoAudioMixer final : public IAudioMixer {
public:
    void TransitionToSnapshot(const std::string&, float) override {}
};
