#include "vehicle/effects/CarEffectsSettings.h"

#include "engine/storage/AssetFile.h"
#include "vehicle/effects/EffectsJson.h"

CarEffectsSettings CarEffectsSettings::FromJson(FieldReader reader) {
    CarEffectsSettings s;
    reader.OptionalObject("m_Sound", [&](FieldReader& sound) {
        CarSoundSetup& a = s.Sound;
        sound.Optional("m_EngineClip", a.EngineClip);
        sound.Optional("m_EngineLoadClip", a.EngineLoadClip);
        sound.Optional("m_BackFireClip", a.BackFireClip);
        sound.Optional("m_PitchOffset", a.PitchOffset);
        sound.Optional("m_MinSlipSound", a.MinSlipSound);
        sound.Optional("m_MaxSlipForSound", a.MaxSlipForSound);
        sound.Optional("m_EngineVolume", a.EngineVolume);
        sound.Optional("m_EngineLoadVolume", a.EngineLoadVolume);
        sound.Optional("m_LoadRiseSpeed", a.LoadRiseSpeed);
        sound.Optional("m_LoadFallSpeed", a.LoadFallSpeed);
        sound.Optional("m_MinDistance", a.MinDistance);
        sound.Optional("m_MaxDistance", a.MaxDistance);
        sound.Optional("m_EnginePriority", a.EnginePriority);
        sound.Optional("m_SlipPriority", a.SlipPriority);
    });
    reader.OptionalObject("m_BodyTilt", [&](FieldReader& tilt) {
        BodyTiltSetup& t = s.Tilt;
        tilt.Optional("m_MaxAngle", t.MaxAngle);
        tilt.Optional("m_AngleVelocityMultiplier", t.AngleVelocityMultiplier);
        tilt.Optional("m_RearAngleVelocityMultiplier", t.RearAngleVelocityMultiplier);
        tilt.Optional("m_MaxTiltOnSpeed", t.MaxTiltOnSpeed);
    });
    reader.OptionalObject("m_Exhaust", [&](FieldReader& exhaust) {
        if (exhaust.Has("m_Flame"))
            s.Exhaust.Flame = ParticleSystemSettings::FromJson(exhaust.Object("m_Flame"));
        exhaust.Optional("m_SideShare", s.Exhaust.SideShare);
        exhaust.Optional("m_Height", s.Exhaust.Height);
    });
    reader.Finish();
    return s;
}

std::optional<CarEffectsSettings> CarEffectsSettings::Load() {
    return AssetFile::ReadOrLog(EffectsJson::FileOf("CarEffects.json"), "car effects", FromJson);
}
