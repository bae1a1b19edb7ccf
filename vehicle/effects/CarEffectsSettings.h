#pragma once
// What every car's sound and effects are made of (assets/effects/CarEffects.json): the engine and
// backfire clips and how the engine and tyre sounds follow the car, the body roll, and the exhaust
// flames of a backfire.
#include "engine/render/ParticleSystemSettings.h"

#include "engine/storage/FieldReader.h"

#include <optional>
#include <string>

struct CarSoundSetup {
    std::string EngineClip = "EngineLoop";         // the engine loop, by clip name
    std::string EngineLoadClip = "EngineLoadLoop"; // the same engine pulling hard, blended in with the load
    std::string BackFireClip = "Backfire";         // the backfire bang
    float PitchOffset = 0.5f;                      // added to the engine pitch
    float MinSlipSound = 0.15f;                    // largest wheel slip above which the tyres sound
    float MaxSlipForSound = 1;                     // slip that counts as full slip for the tyre sound
    float EngineVolume = 0.7f;                     // 0..1, never changed while driving
    float EngineLoadVolume = 0.5f;                 // volume of the load loop at full load, 0..1
    float LoadRiseSpeed = 8;                       // how fast the heard load follows the throttle up, 1/s
    float LoadFallSpeed = 5;                       // and down, 1/s
    float MinDistance = 6;                         // full volume up to here, m
    float MaxDistance = 250;                       // no further fade beyond, m
    int EnginePriority = 64;                       // 0 kept longest .. 256 given up first
    int SlipPriority = 96;
};

struct BodyTiltSetup {
    float MaxAngle = 10;                      // degrees
    float AngleVelocityMultiplier = 0.2f;     // roll per degree of slide, forwards
    float RearAngleVelocityMultiplier = 0.4f; // roll per degree of slide, backwards
    float MaxTiltOnSpeed = 60;                // km/h of the full roll
};

struct ExhaustSetup {
    ParticleSystemSettings Flame; // the flame of one pipe
    float SideShare = 0.5f;       // pipes at this share of the body's half width either side of centre
    float Height = 0.2f;          // above the bottom of the body box, m
};

struct CarEffectsSettings {
    CarSoundSetup Sound;
    BodyTiltSetup Tilt;
    ExhaustSetup Exhaust;

    static CarEffectsSettings FromJson(FieldReader reader);
    // assets/effects/CarEffects.json, or none with the error logged.
    static std::optional<CarEffectsSettings> Load();
};
