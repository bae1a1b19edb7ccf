#pragma once
// Gives a built car its sound and effects: the engine loops and tyre sources with the CarSoundController
// when the engine has an audio system, and the BodyTilt of its body and an exhaust flame at each of its
// two pipes (added to the car's BackFireParticles) when it has a render world. Install those before the
// cars are made; a headless run without them gets plain cars that cost nothing extra.
#include "vehicle/effects/CarEffectsSettings.h"

class GameObject;
struct CarTemplate;

namespace CarEffects {

// Names of the parts added to the car.
inline constexpr const char* EngineSoundName = "EngineSound";
inline constexpr const char* EngineLoadSoundName = "EngineLoadSound";
inline constexpr const char* TyreSoundName = "TyreSound";
inline constexpr const char* ExhaustName = "Exhaust";

// `car` holds the car's CarController and its body (CarBuilder::Build makes both first).
void Build(GameObject& car, const CarTemplate& data, const CarEffectsSettings& settings);
// The same with assets/effects/CarEffects.json (its defaults when the file cannot be read).
void Build(GameObject& car, const CarTemplate& data);

} // namespace CarEffects
