/*
 * Turns JSON into particle settings, either one object or a table of named presets whose entries
 * each go through FromJson. A default-built value supplies the fallback for each key, so the
 * defaults are written only in the struct.
 */
#include "engine/render/ParticleSystemSettings.h"

#include "engine/render/JsonColor.h"

#include <nlohmann/json.hpp>

ParticleSystemSettings ParticleSystemSettings::FromJson(const nlohmann::json& json) {
    ParticleSystemSettings s;
    // value() throws when json is not an object or the stored type does not convert; only an
    // absent key gives the fallback.
    s.maxParticles = json.value("MaxParticles", s.maxParticles);
    s.lifetimeMin = json.value("LifetimeMin", s.lifetimeMin);
    s.lifetimeMax = json.value("LifetimeMax", s.lifetimeMax);
    s.speedMin = json.value("SpeedMin", s.speedMin);
    s.speedMax = json.value("SpeedMax", s.speedMax);
    s.startSize = json.value("StartSize", s.startSize);
    s.endSize = json.value("EndSize", s.endSize);
    s.startColor = ReadJsonColor(json, "StartColor", s.startColor);
    s.endColor = ReadJsonColor(json, "EndColor", s.endColor);
    // Anything but an array of exactly three elements keeps the default direction, though a string
    // among the three makes get throw.
    if (auto it = json.find("Direction"); it != json.end() && it->is_array() && it->size() == 3)
        s.direction = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    s.coneAngle = json.value("ConeAngle", s.coneAngle);
    s.shapeRadius = json.value("ShapeRadius", s.shapeRadius);
    s.gravity = json.value("Gravity", s.gravity);
    s.drag = json.value("Drag", s.drag);
    s.additive = json.value("Additive", s.additive);
    s.maxScreenSize = json.value("MaxScreenSize", s.maxScreenSize);
    s.cameraFadeNear = json.value("CameraFadeNear", s.cameraFadeNear);
    s.cameraFadeFar = json.value("CameraFadeFar", s.cameraFadeFar);
    return s;
}

std::map<std::string, ParticleSystemSettings>
ParticleSystemSettings::PresetsFromJson(const nlohmann::json& json) {
    std::map<std::string, ParticleSystemSettings> presets;
    // Entries that are not objects are skipped, which spares FromJson the throw they would cause.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it->is_object()) presets[it.key()] = FromJson(*it);
    return presets;
}
