#pragma once
// The particle system as the car code knows it: placed somewhere and told to emit (wheel smoke, dust and
// splashes, exhaust flames). The renderer's CPU particle system is the real one; without a render world
// it still keeps its particles, so headless runs and tests can count what was emitted.
#include "engine/render/ParticleSystem.h"

using ParticleEmitter = ParticleSystem;
