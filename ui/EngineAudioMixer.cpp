/*
 * Looks up the current audio system at each call instead of keeping one, and drops the request
 * when there is none.
 */
#include "ui/EngineAudioMixer.h"

#include "engine/audio/AudioSystem.h"

void EngineAudioMixer::TransitionToSnapshot(const std::string& snapshot, float seconds) {
    if (AudioSystem* audio = AudioSystem::Current()) audio->mixer().TransitionTo(snapshot, seconds);
}
