#pragma once
// What a race scene's effects controller is made of (assets/effects/RaceEffects.json): the surface masks,
// the collision-sound limits, the look of the smoke, dust and splashes, of a skid trail and the set-up of
// a collision-sound source.
#include "engine/math/Color.h"
#include "engine/render/ParticleSystemSettings.h"

#include "engine/storage/FieldReader.h"

#include <cstdint>
#include <optional>
#include <string>

struct SkidTrailLook {
    float Time = 4;      // seconds a trail point stays visible
    float Width = 0.22f; // m
    Color StartColor{0.05f, 0.05f, 0.05f, 0.65f};
    Color EndColor{0.05f, 0.05f, 0.05f, 0.0f};
    float MinVertexDistance = 0.3f; // a point every this many metres
    int MaxPoints = 160;            // oldest points dropped beyond this
};

struct CollisionSourceSetup {
    float MinDistance = 4;         // full volume up to here, m
    float MaxDistance = 150;       // no further fade beyond, m
    int Priority = 96;             // 0 kept longest .. 256 given up first
    std::string Group = "Effects"; // mixer group
};

struct RaceEffectsSettings {
    std::int32_t TrackMask = 0;     // road layers (not read by the game)
    std::int32_t GroundMask = 0;    // layers that raise dust
    std::int32_t WaterMask = 0;     // layers that splash and keep no skid marks
    int MaxAudioSources = 10;       // collision-sound sources at most
    float MinTimeBetweenSounds = 1; // a car's quiet period after a collision sound, s
    ParticleSystemSettings AsphaltSmoke;
    ParticleSystemSettings GroundSmoke;
    ParticleSystemSettings Water;
    SkidTrailLook Trail;
    CollisionSourceSetup CollisionSource;

    static RaceEffectsSettings FromJson(FieldReader reader);
    // assets/effects/RaceEffects.json, or none with the error logged.
    static std::optional<RaceEffectsSettings> Load();
};
