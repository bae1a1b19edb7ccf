#pragma once
// Builds a race scene's effects controller from its designer data: the controller object with the three
// surface particle systems, the holders of the trails and collision-sound sources, and the templates the
// pools copy. Make it before the cars start, so every car subscribes its collisions to it.
#include "vehicle/effects/RaceEffectsSettings.h"

class FXController;

namespace RaceEffects {

// In the scene being built (else the active one); the controller is awake when this returns.
FXController* Create(const RaceEffectsSettings& settings);

} // namespace RaceEffects
