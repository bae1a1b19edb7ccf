#pragma once
// Touch-only widgets: at creation the object goes inactive unless the game runs as a phone.
#include "engine/core/Behaviour.h"

class HideObjectForBuildStandalone final : public Behaviour {
protected:
    void Awake() override;
};
