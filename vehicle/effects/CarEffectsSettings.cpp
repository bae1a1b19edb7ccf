#include "vehicle/effects/CarEffectsSettings.h"

#include "vehicle/effects/EffectsJson.h"

#include <nlohmann/json.hpp>

CarEffectsSettings CarEffectsSettings::FromJson(const nlohmann::json& json) {
    CarEffectsSettings s;
    const nlohmann::json& sound = EffectsJson::Section(json, "m_Sound");
    CarSoundSetup& a = s.Sound;
    a.EngineClip = sound.value("m_EngineClip", a.EngineClip);
    a.EngineLoadClip = sound.value("m_EngineLoadClip", a.EngineLoadClip);
    a.BackFireClip = sound.value("m_BackFireClip", a.BackFireClip);
    a.PitchOffset = sound.value("m_PitchOffset", a.PitchOffset);
    a.MinSlipSound = sound.value("m_MinSlipSound", a.MinSlipSound);
    a.MaxSlipForSound = sound.value("m_MaxSlipForSound", a.MaxSlipForSound);
    a.EngineVolume = sound.value("m_EngineVolume", a.EngineVolume);
    a.EngineLoadVolume = sound.value("m_EngineLoadVolume", a.EngineLoadVolume);
    a.LoadRiseSpeed = sound.value("m_LoadRiseSpeed", a.LoadRiseSpeed);
    a.LoadFallSpeed = sound.value("m_LoadFallSpeed", a.LoadFallSpeed);
    a.MinDistance = sound.value("m_MinDistance", a.MinDistance);
    a.MaxDistance = sound.value("m_MaxDistance", a.MaxDistance);
    a.EnginePriority = sound.value("m_EnginePriority", a.EnginePriority);
    a.SlipPriority = sound.value("m_SlipPriority", a.SlipPriority);
    const nlohmann::json& tilt = EffectsJson::Section(json, "m_BodyTilt");
    BodyTiltSetup& t = s.Tilt;
    t.MaxAngle = tilt.value("m_MaxAngle", t.MaxAngle);
    t.AngleVelocityMultiplier = tilt.value("m_AngleVelocityMultiplier", t.AngleVelocityMultiplier);
    t.RearAngleVelocityMultiplier =
        tilt.value("m_RearAngleVelocityMultiplier", t.RearAngleVelocityMultiplier);
    t.MaxTiltOnSpeed = tilt.value("m_MaxTiltOnSpeed", t.MaxTiltOnSpeed);
    const nlohmann::json& exhaust = EffectsJson::Section(json, "m_Exhaust");
    s.Exhaust.Flame = ParticleSystemSettings::FromJson(EffectsJson::Section(exhaust, "m_Flame"));
    s.Exhaust.SideShare = exhaust.value("m_SideShare", s.Exhaust.SideShare);
    s.Exhaust.Height = exhaust.value("m_Height", s.Exhaust.Height);
    return s;
}

std::optional<CarEffectsSettings> CarEffectsSettings::Load() {
    const auto json = EffectsJson::Load(EffectsJson::FileOf("CarEffects.json"));
    if (!json) return std::nullopt;
    return FromJson(*json);
}
