/*
 * Reads the look and limits of a race scene's effects from JSON over the struct defaults. Masks
 * and particle systems go through small helpers that leave their target untouched when the key is
 * absent; the trail and the collision source are optional sections read in place. Load runs
 * FromJson through the asset reader.
 */
#include "vehicle/effects/RaceEffectsSettings.h"

#include "balance/BalanceFields.h"
#include "engine/storage/AssetFile.h"
#include "vehicle/effects/EffectsJson.h"

namespace {
// The file lists layers, and ToMask folds the list into one bit mask. The listed layers replace
// the earlier mask and are not added to it.
void ReadMask(FieldReader& reader, const char* key, std::int32_t& mask) {
    if (!reader.Has(key)) return;
    std::vector<Layer> layers;
    // The key is known to be present here, so its value is read as required.
    reader.Required(key, layers);
    mask = static_cast<std::int32_t>(ToMask(layers));
}

// Replaces the whole particle set-up with the parsed one, not just the keys that the file names.
void ReadParticles(FieldReader& reader, const char* key, ParticleSystemSettings& out) {
    if (reader.Has(key)) out = ParticleSystemSettings::FromJson(reader.Object(key));
}
} // namespace

RaceEffectsSettings RaceEffectsSettings::FromJson(FieldReader reader) {
    RaceEffectsSettings s;
    ReadMask(reader, "m_TrackMask", s.TrackMask);
    ReadMask(reader, "m_GroundMask", s.GroundMask);
    ReadMask(reader, "m_WaterMask", s.WaterMask);
    // 0 is allowed and leaves the scene with no collision-sound sources.
    reader.Optional("m_MaxAudioSources", s.MaxAudioSources, Range::Between(0, 256));
    reader.Optional("m_MinTimeBetweenSounds", s.MinTimeBetweenSounds, Range::Between(0, 60));
    ReadParticles(reader, "m_AsphaltSmoke", s.AsphaltSmoke);
    ReadParticles(reader, "m_GroundSmoke", s.GroundSmoke);
    ReadParticles(reader, "m_Water", s.Water);
    reader.OptionalObject("m_Trail", [&](FieldReader& trail) {
        SkidTrailLook& t = s.Trail;
        trail.Optional("m_Time", t.Time, Range::Between(0, 600));
        trail.Optional("m_Width", t.Width, Range::Between(0, 10));
        trail.Optional("m_StartColor", t.StartColor);
        trail.Optional("m_EndColor", t.EndColor);
        // Kept above zero so that trail points have some distance between them.
        trail.Optional("m_MinVertexDistance", t.MinVertexDistance, Range::Between(0.01, 100));
        // Two points are the least that make a line. With the defaults, 160 points 0.3 m apart
        // cover about 48 m of skid mark.
        trail.Optional("m_MaxPoints", t.MaxPoints, Range::Between(2, 10000));
    });
    reader.OptionalObject("m_CollisionSource", [&](FieldReader& source) {
        CollisionSourceSetup& c = s.CollisionSource;
        source.Optional("m_MinDistance", c.MinDistance, Range::Between(0, 10000));
        source.Optional("m_MaxDistance", c.MaxDistance, Range::Between(0, 10000));
        source.Optional("m_Priority", c.Priority, Range::Between(0, 256));
        source.Optional("m_Group", c.Group);
    });
    // Comes after all the reads above, so that no key is still waiting to be read.
    reader.Finish();
    return s;
}

std::optional<RaceEffectsSettings> RaceEffectsSettings::Load() {
    return AssetFile::ReadOrLog(EffectsJson::FileOf("RaceEffects.json"), "race effects", FromJson);
}
