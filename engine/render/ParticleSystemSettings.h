#pragma once
// What one kind of particle effect looks like and how it moves (designer data; smoke, dust, splash and
// exhaust flame come as presets in engine/render/presets/ParticlePresets.json).
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include "engine/storage/FieldReader.h"

#include <map>
#include <string>

struct ParticleSystemSettings {
    int maxParticles = 200;   // alive at once; extra emissions are dropped
    float lifetimeMin = 1.0f; // s
    float lifetimeMax = 2.0f; // s
    float speedMin = 0.5f;    // launch speed, m/s
    float speedMax = 1.5f;    // m/s
    float startSize = 0.4f;   // side of the billboard at birth, m
    float endSize = 1.6f;     // at the end of life, m
    Color startColor{0.85f, 0.85f, 0.85f, 0.6f};
    Color endColor{0.9f, 0.9f, 0.9f, 0.0f}; // alpha 0: fades out
    Vector3 direction{0, 1, 0};             // launch direction in the emitter's local space
    float coneAngle = 25;                   // spread around the direction, degrees
    float shapeRadius = 0.1f;               // particles start within this sphere, m
    float gravity = 0;                      // downward acceleration, m/s^2 (negative rises)
    float drag = 0.5f;                      // velocity lost per second, fraction
    bool additive = false;                  // glows (flames) instead of covering (smoke)
    // Drawn no taller than this share of the view's height, however close to the camera: a puff beside
    // the lens would otherwise fill the screen (and a software renderer's whole frame) with blending.
    float maxScreenSize = 0.5f;
    // Faded out towards the camera: invisible up to cameraFadeNear m in front of it, whole from
    // cameraFadeFar m (equal: no fade), so a camera in the smoke is not whited out.
    float cameraFadeNear = 0;
    float cameraFadeFar = 0;

    // Fields left out keep their defaults; unknown fields are errors.
    static ParticleSystemSettings FromJson(FieldReader reader);
    // Every preset of an object {"Name": {...}, ...}.
    static std::map<std::string, ParticleSystemSettings> PresetsFromJson(FieldReader reader);
};
