#include "engine/render/ParticleSystemSettings.h"

ParticleSystemSettings ParticleSystemSettings::FromJson(FieldReader reader) {
    ParticleSystemSettings s;
    reader.Optional("MaxParticles", s.maxParticles);
    reader.Optional("LifetimeMin", s.lifetimeMin);
    reader.Optional("LifetimeMax", s.lifetimeMax);
    reader.Optional("SpeedMin", s.speedMin);
    reader.Optional("SpeedMax", s.speedMax);
    reader.Optional("StartSize", s.startSize);
    reader.Optional("EndSize", s.endSize);
    reader.Optional("StartColor", s.startColor);
    reader.Optional("EndColor", s.endColor);
    reader.Optional("Direction", s.direction);
    reader.Optional("ConeAngle", s.coneAngle);
    reader.Optional("ShapeRadius", s.shapeRadius);
    reader.Optional("Gravity", s.gravity);
    reader.Optional("Drag", s.drag);
    reader.Optional("Additive", s.additive);
    reader.Optional("MaxScreenSize", s.maxScreenSize);
    reader.Optional("CameraFadeNear", s.cameraFadeNear);
    reader.Optional("CameraFadeFar", s.cameraFadeFar);
    reader.Finish();
    return s;
}

std::map<std::string, ParticleSystemSettings> ParticleSystemSettings::PresetsFromJson(FieldReader reader) {
    std::map<std::string, ParticleSystemSettings> presets;
    for (const std::string& name : reader.Keys())
        presets[name] = FromJson(reader.Object(name));
    return presets;
}
