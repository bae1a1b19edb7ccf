/*
 * Turns the race effects JSON into a filled settings value. Load fetches the file and passes the
 * parsed document to FromJson, which reads the top-level values itself and gives each nested
 * section to a reader for that type. Every reader starts from a default-constructed value and
 * offers its current fields as fallbacks, so the defaults live in the struct definitions alone.
 */
#include "vehicle/effects/RaceEffectsSettings.h"

#include "engine/render/JsonColor.h"
#include "vehicle/effects/EffectsJson.h"

#include <nlohmann/json.hpp>

namespace {

// With only "m_Width": 0.3 in the section, Width becomes 0.3 while Time stays 4 and MaxPoints 160.
SkidTrailLook TrailFromJson(const nlohmann::json& json) {
    SkidTrailLook t;
    t.Time = json.value("m_Time", t.Time);
    t.Width = json.value("m_Width", t.Width);
    t.StartColor = ReadJsonColor(json, "m_StartColor", t.StartColor);
    t.EndColor = ReadJsonColor(json, "m_EndColor", t.EndColor);
    t.MinVertexDistance = json.value("m_MinVertexDistance", t.MinVertexDistance);
    t.MaxPoints = json.value("m_MaxPoints", t.MaxPoints);
    return t;
}

CollisionSourceSetup SourceFromJson(const nlohmann::json& json) {
    CollisionSourceSetup s;
    s.MinDistance = json.value("m_MinDistance", s.MinDistance);
    s.MaxDistance = json.value("m_MaxDistance", s.MaxDistance);
    s.Priority = json.value("m_Priority", s.Priority);
    s.Group = json.value("m_Group", s.Group);
    return s;
}
} // namespace

RaceEffectsSettings RaceEffectsSettings::FromJson(const nlohmann::json& json) {
    RaceEffectsSettings s;
    // A mask given as an empty list becomes 0, that is no layers at all; leaving the key out keeps
    // the default.
    s.TrackMask = EffectsJson::ReadMask(json, "m_TrackMask", s.TrackMask);
    s.GroundMask = EffectsJson::ReadMask(json, "m_GroundMask", s.GroundMask);
    s.WaterMask = EffectsJson::ReadMask(json, "m_WaterMask", s.WaterMask);
    s.MaxAudioSources = json.value("m_MaxAudioSources", s.MaxAudioSources);
    s.MinTimeBetweenSounds = json.value("m_MinTimeBetweenSounds", s.MinTimeBetweenSounds);
    // Section yields an empty object for a missing key, so the nested readers always have an
    // object to look keys up in and need no check of their own.
    s.AsphaltSmoke = ParticleSystemSettings::FromJson(EffectsJson::Section(json, "m_AsphaltSmoke"));
    s.GroundSmoke = ParticleSystemSettings::FromJson(EffectsJson::Section(json, "m_GroundSmoke"));
    s.Water = ParticleSystemSettings::FromJson(EffectsJson::Section(json, "m_Water"));
    s.Trail = TrailFromJson(EffectsJson::Section(json, "m_Trail"));
    s.CollisionSource = SourceFromJson(EffectsJson::Section(json, "m_CollisionSource"));
    return s;
}

std::optional<RaceEffectsSettings> RaceEffectsSettings::Load() {
    const auto json = EffectsJson::Load(EffectsJson::FileOf("RaceEffects.json"));
    if (!json) return std::nullopt;
    return FromJson(*json);
}
