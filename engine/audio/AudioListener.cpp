/*
 * Hands this listener to the current audio system while enabled and withdraws it when disabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

void AudioListener::OnEnable() {
    if (AudioSystem* system = AudioSystem::Current()) system->SetListener(this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = AudioSystem::Current()) system->ClearListener(this);
}
