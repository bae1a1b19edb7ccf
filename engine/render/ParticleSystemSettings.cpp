/*
 * Fills particle settings from JSON through a FieldReader, passing numeric limits along with the
 * fields they apply to. PresetsFromJson reuses FromJson for every named object, so single looks
 * and preset tables follow the same rules.
 */
#include "engine/render/ParticleSystemSettings.h"

namespace {
// A system's particles are allocated up front; ten thousand is far more than the eye can count.
constexpr double MaxParticlesPerSystem = 10000;
const Range Lifetime = Range::Between(0, 60); // s
const Range Speed = Range::Between(0, 1000);  // m/s
// Also limits ShapeRadius, so changing it affects the emitter's shape as well as both particle
// sizes.
const Range Size = Range::Between(0, 100);    // m
} // namespace

ParticleSystemSettings ParticleSystemSettings::FromJson(FieldReader reader) {
    // Starts from the struct's own defaults, and the reader is handed those members to fill.
    ParticleSystemSettings s;
    reader.Optional("MaxParticles", s.maxParticles, Range::Between(0, MaxParticlesPerSystem));
    reader.Optional("LifetimeMin", s.lifetimeMin, Lifetime);
    reader.Optional("LifetimeMax", s.lifetimeMax, Lifetime);
    reader.Optional("SpeedMin", s.speedMin, Speed);
    reader.Optional("SpeedMax", s.speedMax, Speed);
    reader.Optional("StartSize", s.startSize, Size);
    reader.Optional("EndSize", s.endSize, Size);
    reader.Optional("StartColor", s.startColor);
    reader.Optional("EndColor", s.endColor);
    reader.Optional("Direction", s.direction, Range::Between(-1, 1));
    reader.Optional("ConeAngle", s.coneAngle, Range::Between(0, 180));
    reader.Optional("ShapeRadius", s.shapeRadius, Size);
    // Gravity may take either sign, unlike Drag, whose range starts at 0.
    reader.Optional("Gravity", s.gravity, Range::Between(-100, 100));
    reader.Optional("Drag", s.drag, Range::Between(0, 100));
    reader.Optional("Additive", s.additive);
    reader.Optional("MaxScreenSize", s.maxScreenSize, Range::Between(0, 10));
    reader.Optional("CameraFadeNear", s.cameraFadeNear, Range::Between(0, 1000));
    reader.Optional("CameraFadeFar", s.cameraFadeFar, Range::Between(0, 1000));
    // Comes after all the keys have been asked for; a new field has to be read above it.
    reader.Finish();
    return s;
}

std::map<std::string, ParticleSystemSettings> ParticleSystemSettings::PresetsFromJson(FieldReader reader) {
    std::map<std::string, ParticleSystemSettings> presets;
    // Each key becomes the preset's name; with no keys the result is an empty map.
    for (const std::string& name : reader.Keys())
        presets[name] = FromJson(reader.Object(name));
    return presets;
}
