#pragma once
// A car's engine and tyre sounds. The engine loop's pitch follows the modelled engine speed, and a
// second loop of the same engine pulling hard (same pitch) fades in with the load, so the engine grows
// louder and harsher on the throttle and falls back to its plain loop off it; the tyre
// sound plays while the car's largest wheel slip is above MinSlipSound, louder and higher as the slip
// grows, with the squeal of asphalt or the rumble of braking ground under the wheel that slips most; a
// backfire bangs once on top of the engine loop. In the main menu the car stays silent.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

class AudioSource;
class CarController;

class CarSoundController final : public Behaviour {
public:
    std::shared_ptr<AudioClip> EngineIdleClip;     // set on the car template; the loop is EngineSource's clip
    std::shared_ptr<AudioClip> EngineBackFireClip; // the backfire bang
    float PitchOffset = 0.5f;                      // added to the engine pitch
    Ref<AudioSource> EngineSource;                 // plays the engine loop continuously (starts by itself)
    Ref<AudioSource> EngineLoadSource;             // plays the load loop; its volume follows the load
    float EngineLoadVolume = 0.5f;                 // the load loop's volume at full load, 0..1
    float LoadRiseSpeed = 8;                       // how fast the heard load follows the throttle up, 1/s
    float LoadFallSpeed = 5;                       // and down, 1/s
    Ref<AudioSource> SlipSource;                   // plays the tyre sound
    float MinSlipSound = 0.15f;                    // CurrentMaxSlip above which the tyre sound plays
    float MaxSlipForSound = 1;          // CurrentMaxSlip that counts as full slip for the tyre sound
    Ref<::CarController> CarController; // the car on the same object, found at creation

    // Subscribed to the car's BackFireAction.
    void PlayBackfire();
    // One frame of sound from the car's readings: engine speed, rpm; the largest wheel slip; the physics
    // layer under the wheel with that slip. Update feeds it the car's own.
    void UpdateSound(float engineRpm, float currentMaxSlip, int surfaceLayer);
    // The load the engine is under, 0..1, from the throttle that drives it: forward throttle in a
    // forward gear or neutral, reverse throttle in reverse; none while braking or in a cut-off.
    static float LoadOf(const ::CarController& car);
    // Moves the heard load towards `load` (0..1) over `seconds` and sets the load loop from it.
    void UpdateLoad(float load, float seconds);
    float EngineLoad() const { return m_EngineLoad; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float MaxRPM() const;
    int SurfaceLayer() const;

    std::shared_ptr<AudioClip> m_AsphaltSlip; // the sound settings' tyre clips, looked up once
    std::shared_ptr<AudioClip> m_GroundSlip;
    float m_EngineLoad = 0; // the load heard now, 0..1
};
