/*
 * Turns the car's engine speed, wheel slip and throttle into the pitch and volume of its sources
 * each frame. Awake finds the car, looks up the tyre clips and subscribes to backfires, or
 * silences everything in the main menu. Update then takes the readings from the car and passes
 * them as plain numbers to UpdateSound and UpdateLoad. The heard load is the one value carried
 * from frame to frame.
 */
#include "vehicle/effects/CarSoundController.h"

#include "balance/B.h"
#include "balance/GameSettings.h"
#include "balance/LayerSettings.h"
#include "balance/SoundSettings.h"
#include "common/MaskExtentions.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "vehicle/CarController.h"

namespace {
// Share of the slip ratio that becomes the tyre sound's volume, and the range of its pitch.
constexpr float SlipVolumeShare = 0.5f;
constexpr float MinSlipPitch = 0.75f;
constexpr float MaxSlipPitch = 1.0f;

std::shared_ptr<AudioClip> Clip(const std::string& name) {
    AudioSystem* audio = AudioSystem::Current();
    return audio ? audio->clips().Get(name) : nullptr;
}
} // namespace

void CarSoundController::Awake() {
    // This path returns before the car is looked up, so CarController stays empty and no backfire
    // is subscribed; the other methods test for that.
    if (SceneManager::GetActiveScene().name() == B::GameSettings().MainMenuSceneName()) {
        // The sources may wake after this component: keep them from starting by themselves too.
        for (AudioSource* source : {EngineSource.Get(), EngineLoadSource.Get(), SlipSource.Get()}) {
            if (!source) continue;
            source->SetPlayOnAwake(false);
            // Play-on-awake covers a source that has yet to wake; Stop covers one that is already
            // playing.
            source->Stop();
        }
        SetEnabled(false);
        return;
    }
    CarController = GetComponent<::CarController>();
    m_AsphaltSlip = Clip(B::SoundSettings().AsphaltSlip());
    m_GroundSlip = Clip(B::SoundSettings().GroundSlip());
    // The callback holds a bare pointer to this component, so it is registered under that pointer
    // and OnDestroy must take it out again.
    if (CarController) CarController->BackFireAction.Add(this, [this] { PlayBackfire(); });
}

void CarSoundController::OnDestroy() {
    if (CarController) CarController->BackFireAction.Remove(this);
}

void CarSoundController::PlayBackfire() {
    if (EngineSource) EngineSource->PlayOneShot(EngineBackFireClip);
}

// Returns 0 without a car, which makes UpdateSound leave the pitch alone instead of dividing by
// zero.
float CarSoundController::MaxRPM() const {
    return CarController ? CarController->GetMaxRPM() : 0;
}

// Uses the wheel that CurrentMaxSlip belongs to, so slip and surface describe the same tyre. A
// wheel touching nothing reports layer 0. The caller must have checked CarController.
int CarSoundController::SurfaceLayer() const {
    const auto index = static_cast<std::size_t>(CarController->CurrentMaxSlipWheelIndex());
    const Collider* ground = CarController->Wheels()[index].Hit().collider.Get();
    return ground ? ground->gameObject()->layer() : 0;
}

void CarSoundController::Update() {
    if (!CarController) return;
    UpdateSound(CarController->EngineRPM(), CarController->CurrentMaxSlip(), SurfaceLayer());
    UpdateLoad(LoadOf(*CarController), Time::deltaTime());
}

float CarSoundController::LoadOf(const ::CarController& car) {
    if (car.InCutOff()) return 0;
    const float throttle = car.CurrentAcceleration();
    // In reverse the sign is turned round: gear -1 with throttle -0.8 gives 0.8, while +0.5 there
    // is braking and clamps to 0, as does -0.6 in a forward gear.
    return Mathf::Clamp01(car.CurrentGear() < 0 ? -throttle : throttle);
}

void CarSoundController::UpdateLoad(float load, float seconds) {
    // With the default speeds a full rise takes 1/8 = 0.125 s and a full fall 1/5 = 0.2 s.
    // MoveTowards stops at the target, so a long frame cannot overshoot it.
    const float rate = load > m_EngineLoad ? LoadRiseSpeed : LoadFallSpeed;
    m_EngineLoad = Mathf::MoveTowards(m_EngineLoad, Mathf::Clamp01(load), rate * seconds);
    if (EngineLoadSource) EngineLoadSource->SetVolume(m_EngineLoad * EngineLoadVolume);
}

void CarSoundController::UpdateSound(float engineRpm, float currentMaxSlip, int surfaceLayer) {
    if (MaxRPM() > 0) {
        // With an offset of 0.5, 4000 of 8000 rpm gives pitch 1.0 and a standing engine 0.5. Both
        // loops get the same pitch, or they would drift apart.
        const float pitch = engineRpm / MaxRPM() + PitchOffset;
        if (EngineSource) EngineSource->SetPitch(pitch);
        if (EngineLoadSource) EngineLoadSource->SetPitch(pitch);
    }
    if (!SlipSource) return;
    // A slip exactly at the threshold is still silent.
    if (currentMaxSlip <= MinSlipSound) {
        if (SlipSource->isPlaying()) SlipSource->Stop();
        return;
    }
    const auto groundMask = static_cast<std::int32_t>(B::LayerSettings().BrakingGroundMask());
    // A different clip stops the source, so the start below plays the new surface's sound.
    SlipSource->SetClip(MaskExtentions::LayerInMask(groundMask, surfaceLayer) ? m_GroundSlip : m_AsphaltSlip);
    // Started only when stopped, so that a lasting slide does not begin the loop afresh each
    // frame.
    if (!SlipSource->isPlaying()) SlipSource->Play();
    // With MaxSlipForSound at 1, a slip of 0.8 plays at volume 0.4 and pitch 0.8; a slip of 0.3
    // plays at volume 0.15 with the pitch held at 0.75.
    const float share = currentMaxSlip / MaxSlipForSound;
    SlipSource->SetVolume(share * SlipVolumeShare);
    SlipSource->SetPitch(Mathf::Clamp(share, MinSlipPitch, MaxSlipPitch));
}
