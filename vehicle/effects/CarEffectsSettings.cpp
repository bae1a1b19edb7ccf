/*
 * Reads the sound, tilt and exhaust settings from JSON over the defaults written in the structs.
 * Sections and keys are optional, so the data file needs to name only what differs. Load hands
 * FromJson to the asset reader as its parser, and CarEffects::Build uses the plain defaults when
 * nothing comes back.
 */
#include "vehicle/effects/CarEffectsSettings.h"

#include "engine/storage/AssetFile.h"
#include "vehicle/effects/EffectsJson.h"

CarEffectsSettings CarEffectsSettings::FromJson(FieldReader reader) {
    CarEffectsSettings s;
    // The section readers capture the result by reference and write straight into it, so a value
    // that is not given keeps its default.
    reader.OptionalObject("m_Sound", [&](FieldReader& sound) {
        CarSoundSetup& a = s.Sound;
        sound.Optional("m_EngineClip", a.EngineClip);
        sound.Optional("m_EngineLoadClip", a.EngineLoadClip);
        sound.Optional("m_BackFireClip", a.BackFireClip);
        sound.Optional("m_PitchOffset", a.PitchOffset, Range::Between(-10, 10));
        sound.Optional("m_MinSlipSound", a.MinSlipSound, Range::Between(0, 100));
        // The lower limit is above zero because CarSoundController::UpdateSound divides the wheel
        // slip by this value.
        sound.Optional("m_MaxSlipForSound", a.MaxSlipForSound, Range::Between(0.001, 100));
        sound.Optional("m_EngineVolume", a.EngineVolume, Range::Between(0, 1));
        sound.Optional("m_EngineLoadVolume", a.EngineLoadVolume, Range::Between(0, 1));
        sound.Optional("m_LoadRiseSpeed", a.LoadRiseSpeed, Range::Between(0, 1000));
        sound.Optional("m_LoadFallSpeed", a.LoadFallSpeed, Range::Between(0, 1000));
        sound.Optional("m_MinDistance", a.MinDistance, Range::Between(0, 10000));
        sound.Optional("m_MaxDistance", a.MaxDistance, Range::Between(0, 10000));
        sound.Optional("m_EnginePriority", a.EnginePriority, Range::Between(0, 256));
        sound.Optional("m_SlipPriority", a.SlipPriority, Range::Between(0, 256));
    });
    reader.OptionalObject("m_BodyTilt", [&](FieldReader& tilt) {
        BodyTiltSetup& t = s.Tilt;
        tilt.Optional("m_MaxAngle", t.MaxAngle, Range::Between(0, 90));
        // Both multipliers may be negative, which turns the lean to the other side.
        tilt.Optional("m_AngleVelocityMultiplier", t.AngleVelocityMultiplier, Range::Between(-100, 100));
        tilt.Optional("m_RearAngleVelocityMultiplier", t.RearAngleVelocityMultiplier,
                      Range::Between(-100, 100));
        // Kept above zero, as the roll needs a span of speed over which to grow to its full size.
        tilt.Optional("m_MaxTiltOnSpeed", t.MaxTiltOnSpeed, Range::Between(0.1, 1000));
    });
    reader.OptionalObject("m_Exhaust", [&](FieldReader& exhaust) {
        // A given flame replaces the default one whole; it is not merged with it key by key here.
        if (exhaust.Has("m_Flame"))
            s.Exhaust.Flame = ParticleSystemSettings::FromJson(exhaust.Object("m_Flame"));
        // 0 puts both pipes on the centre line and 1 puts them at the sides of the body box, so
        // they cannot lie outside its width.
        exhaust.Optional("m_SideShare", s.Exhaust.SideShare, Range::Between(0, 1));
        exhaust.Optional("m_Height", s.Exhaust.Height, Range::Between(0, 10));
    });
    // Must come last, once every section has had its turn to be read.
    reader.Finish();
    return s;
}

std::optional<CarEffectsSettings> CarEffectsSettings::Load() {
    return AssetFile::ReadOrLog(EffectsJson::FileOf("CarEffects.json"), "car effects", FromJson);
}
