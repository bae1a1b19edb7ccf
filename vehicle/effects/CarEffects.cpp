/*
 * Fits out an already built car by adding child objects and components filled from the settings.
 * The shorter Build loads those settings and passes them to the longer one, which decides on sound
 * and on visuals separately. Sources and flames sit on children so that each has its own place on
 * the car, while the sound controller and the tilt go on the car itself. AddSound makes the
 * sources first and then hands them to the controller that drives them frame by frame.
 */
#include "vehicle/effects/CarEffects.h"

#include "balance/CarTemplate.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/RenderWorld.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/CarController.h"
#include "vehicle/effects/BodyTilt.h"
#include "vehicle/effects/CarSoundController.h"

namespace CarEffects {
namespace {

// Gives null when there is no audio system, so a result must be tested before anything is read
// from it.
std::shared_ptr<AudioClip> Clip(const std::string& name) {
    AudioSystem* audio = AudioSystem::Current();
    return audio ? audio->clips().Get(name) : nullptr;
}

// The child takes the layer the car has at this moment; a later change of the car's layer is not
// passed on from here.
GameObject* AddChild(GameObject& car, const char* name, const Vector3& localPosition) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(car.transform(), false);
    child->transform()->SetLocalPosition(localPosition);
    child->SetLayer(car.layer());
    return child;
}

// Sets only what the engine loops and the tyre sound have in common. The tyre source leaves here
// without a clip, because CarSoundController picks one by the surface under the wheel.
AudioSource* AddSource(GameObject& car, const char* name, const Vector3& at, const CarSoundSetup& setup,
                       int priority, const char* group) {
    auto* source = AddChild(car, name, at)->AddComponent<AudioSource>();
    source->SetDistances(setup.MinDistance, setup.MaxDistance);
    source->SetPriority(priority);
    source->SetOutputGroup(group);
    return source;
}

AudioSource* AddEngineLoop(GameObject& car, const char* name, const CarTemplate& data,
                           const CarSoundSetup& setup, int priority, const std::string& clip, float volume,
                           float startTime) {
    AudioSource* engine = AddSource(car, name, data.BodyCenter, setup, priority, "Engine");
    engine->SetClip(Clip(clip));
    engine->SetVolume(volume);
    engine->SetLoop(true);
    engine->SetStartTime(startTime);
    // The loop starts by itself: the controller only changes its pitch, and for the load loop its
    // volume, and never calls Play on it.
    engine->SetPlayOnAwake(true);
    return engine;
}

void AddSound(GameObject& car, const CarTemplate& data, const CarSoundSetup& setup) {
    // Every car starts its loops at its own point: a grid of identical engines started together would
    // add up in phase and clip the mix. Both loops of one car share the point, so their firings line up.
    const std::shared_ptr<AudioClip> loop = Clip(setup.EngineClip);
    // A random value of 0.25 and a loop of 2 s start the car's sounds at 0.5 s. A missing clip
    // starts them at 0 and draws no random number.
    const float startTime = loop ? ::Engine::Current().random().value() * loop->length() : 0.0f;
    AudioSource* engine = AddEngineLoop(car, EngineSoundName, data, setup, setup.EnginePriority,
                                        setup.EngineClip, setup.EngineVolume, startTime);
    // One step less important, so of the two it gives its voice up first.
    AudioSource* load = AddEngineLoop(car, EngineLoadSoundName, data, setup, setup.EnginePriority + 1,
                                      setup.EngineLoadClip, 0, startTime);
    // Placed at height 0 in car space, below the body's centre. It is not told to play on awake,
    // since it should be heard only while a wheel slips.
    AudioSource* tyres = AddSource(car, TyreSoundName, {data.BodyCenter.x, 0, data.BodyCenter.z}, setup,
                                   setup.SlipPriority, "Effects");
    tyres->SetLoop(true);
    tyres->SetStartTime(startTime); // the squeals of a grid pulling away together must not add up either

    auto* sound = car.AddComponent<CarSoundController>();
    sound->EngineIdleClip = engine->clip();
    sound->EngineBackFireClip = Clip(setup.BackFireClip);
    sound->PitchOffset = setup.PitchOffset;
    sound->EngineSource = engine;
    sound->EngineLoadSource = load;
    // The load loop was created at volume 0; UpdateLoad raises it towards this value as the load
    // grows.
    sound->EngineLoadVolume = setup.EngineLoadVolume;
    sound->LoadRiseSpeed = setup.LoadRiseSpeed;
    sound->LoadFallSpeed = setup.LoadFallSpeed;
    sound->SlipSource = tyres;
    sound->MinSlipSound = setup.MinSlipSound;
    sound->MaxSlipForSound = setup.MaxSlipForSound;
}

void AddTilt(GameObject& car, const BodyTiltSetup& setup) {
    auto* tilt = car.AddComponent<BodyTilt>();
    tilt->Body = car.transform()->Find(CarBuilder::BodyName);
    tilt->MaxAngle = setup.MaxAngle;
    tilt->AngleVelocityMultiplier = setup.AngleVelocityMultiplier;
    tilt->RearAngleVelocityMultiplier = setup.RearAngleVelocityMultiplier;
    tilt->MaxTiltOnSpeed = setup.MaxTiltOnSpeed;
}

// The flames are fired through the CarController's list, so a car without one gets no exhaust
// objects.
void AddExhausts(GameObject& car, const CarTemplate& data, const ExhaustSetup& setup) {
    auto* controller = car.GetComponent<CarController>();
    if (!controller) return;
    const Vector3& size = data.BodySize;
    // Height is measured up from the bottom of the body box: a centre at 0.6, a box 1.0 high and a
    // Height of 0.2 give 0.6 - 0.5 + 0.2 = 0.3.
    const float y = data.BodyCenter.y - size.y / 2 + setup.Height;
    // Forward is +z, so subtracting half the length gives the rear face of the box.
    const float z = data.BodyCenter.z - size.z / 2;
    for (float side : {-1.0f, 1.0f}) {
        // For a body 1.8 wide and a SideShare of 0.5 the pipes sit 0.45 to the left and right of
        // the centre.
        const Vector3 at{data.BodyCenter.x + side * setup.SideShare * size.x / 2, y, z};
        controller->BackFireParticles.push_back(
            AddChild(car, ExhaustName, at)->AddComponent<ParticleSystem>(setup.Flame));
    }
}

} // namespace

// The two tests are independent: a run with audio but no rendering still gets its sounds, and the
// other way round.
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
