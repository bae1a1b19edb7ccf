/*
 * Adds the audible and visible extras to a car that is already assembled. Audio and rendering are
 * tested separately, so a car can get either half alone. Sources and flames sit on child objects
 * of their own, placed relative to the car, while the controllers that drive them are components
 * of the car itself and are handed their references here.
 */
#include "vehicle/effects/CarEffects.h"

#include "balance/CarTemplate.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/CarController.h"
#include "vehicle/effects/BodyTilt.h"
#include "vehicle/effects/CarSoundController.h"

namespace CarEffects {
namespace {

std::shared_ptr<AudioClip> Clip(const std::string& name) {
    AudioSystem* audio = AudioSystem::Current();
    return audio ? audio->clips().Get(name) : nullptr;
}

// Parenting comes before placing, so localPosition is read in the car's space. The layer is copied
// from the car as it is at this moment.
GameObject* AddChild(GameObject& car, const char* name, const Vector3& localPosition) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(car.transform(), false);
    child->transform()->SetLocalPosition(localPosition);
    child->SetLayer(car.layer());
    return child;
}

AudioSource* AddSource(GameObject& car, const char* name, const Vector3& at, const CarSoundSetup& setup,
                       int priority, const char* group) {
    auto* source = AddChild(car, name, at)->AddComponent<AudioSource>();
    source->SetDistances(setup.MinDistance, setup.MaxDistance);
    source->SetPriority(priority);
    source->SetOutputGroup(group);
    return source;
}

void AddSound(GameObject& car, const CarTemplate& data, const CarSoundSetup& setup) {
    AudioSource* engine =
        AddSource(car, EngineSoundName, data.BodyCenter, setup, setup.EnginePriority, "Engine");
    engine->SetClip(Clip(setup.EngineClip));
    engine->SetVolume(setup.EngineVolume);
    engine->SetLoop(true);
    engine->SetPlayOnAwake(true);
    // Placed at the car's own zero height instead of the body's centre. It gets no clip here:
    // CarSoundController chooses one by surface before it starts the source.
    AudioSource* tyres = AddSource(car, TyreSoundName, {data.BodyCenter.x, 0, data.BodyCenter.z}, setup,
                                   setup.SlipPriority, "Effects");
    tyres->SetLoop(true);

    auto* sound = car.AddComponent<CarSoundController>();
    sound->EngineIdleClip = engine->clip();
    sound->EngineBackFireClip = Clip(setup.BackFireClip);
    sound->PitchOffset = setup.PitchOffset;
    sound->EngineSource = engine;
    sound->SlipSource = tyres;
    sound->MinSlipSound = setup.MinSlipSound;
    sound->MaxSlipForSound = setup.MaxSlipForSound;
}

void AddTilt(GameObject& car, const BodyTiltSetup& setup) {
    auto* tilt = car.AddComponent<BodyTilt>();
    // Found by name, so the body must already be on the car; while this reference is empty,
    // BodyTilt works out an angle but turns nothing.
    tilt->Body = car.transform()->Find(CarBuilder::BodyName);
    tilt->MaxAngle = setup.MaxAngle;
    tilt->AngleVelocityMultiplier = setup.AngleVelocityMultiplier;
    tilt->RearAngleVelocityMultiplier = setup.RearAngleVelocityMultiplier;
    tilt->MaxTiltOnSpeed = setup.MaxTiltOnSpeed;
}

void AddExhausts(GameObject& car, const CarTemplate& data, const ExhaustSetup& setup) {
    auto* controller = car.GetComponent<CarController>();
    // The pipes are registered in the controller's list, so without a controller none are made.
    if (!controller) return;
    const Vector3& size = data.BodySize;
    // Pipes sit on the rear face, measured up from the bottom of the body box: with a centre
    // height of 0.6, a size of 1.2 and a Height of 0.2, y is 0.2.
    const float y = data.BodyCenter.y - size.y / 2 + setup.Height;
    const float z = data.BodyCenter.z - size.z / 2;
    for (float side : {-1.0f, 1.0f}) {
        // SideShare counts from the centre to the side: 0.5 on a body 1.8 m wide puts the pipes
        // 0.45 m to the left and right.
        const Vector3 at{data.BodyCenter.x + side * setup.SideShare * size.x / 2, y, z};
        controller->BackFireParticles.push_back(
            AddChild(car, ExhaustName, at)->AddComponent<ParticleSystem>(setup.Flame));
    }
}

} // namespace

void Build(GameObject& car, const CarTemplate& data, const CarEffectsSettings& settings) {
    if (AudioSystem::Current()) AddSound(car, data, settings.Sound);
    if (RenderWorld::Current()) {
        AddTilt(car, settings.Tilt);
        AddExhausts(car, data, settings.Exhaust);
    }
}

void Build(GameObject& car, const CarTemplate& data) {
    // A headless run with neither pays nothing for them, not even the file.
    if (!AudioSystem::Current() && !RenderWorld::Current()) return;
    Build(car, data, CarEffectsSettings::Load().value_or(CarEffectsSettings{}));
}

} // namespace CarEffects
