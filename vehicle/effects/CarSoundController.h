#pragma once
// A car's engine and tyre sounds. The engine loop's pitch follows the modelled engine speed; the tyre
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
    Ref<AudioSource> SlipSource;                   // plays the tyre sound
    float MinSlipSound = 0.15f;                    // CurrentMaxSlip above which the tyre sound plays
    float MaxSlipForSound = 1;          // CurrentMaxSlip that counts as full slip for the tyre sound
    Ref<::CarController> CarController; // the car on the same object, found at creation

    // Subscribed to the car's BackFireAction.
    void PlayBackfire();
    // One frame of sound from the car's readings: engine speed, rpm; the largest wheel slip; the physics
    // layer under the wheel with that slip. Update feeds it the car's own.
    void UpdateSound(float engineRpm, float currentMaxSlip, int surfaceLayer);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float MaxRPM() const;
    int SurfaceLayer() const;

    std::shared_ptr<AudioClip> m_AsphaltSlip; // the sound settings' tyre clips, looked up once
    std::shared_ptr<AudioClip> m_GroundSlip;
};
