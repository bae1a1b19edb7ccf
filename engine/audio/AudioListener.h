#pragma once
// Where the player hears from: the audio system places its one listener at this object's position and
// heading every frame. The newest enabled listener is the one heard.
#include "engine/core/Behaviour.h"

class AudioListener : public Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
};
