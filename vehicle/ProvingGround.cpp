/*
 * Sets up an engine with a drivable ground and puts cars through their life on it. Spawning looks
 * up a template, applies the mode's handling, adds a scripted driver and lets the car settle.
 * Callers then alternate between setting the driver's values and stepping physics, and finally
 * remove the car.
 */
#include "vehicle/ProvingGround.h"

#include "balance/RegimeSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/CarController.h"
#include "vehicle/ScriptedDriver.h"
#include "vehicle/TestGround.h"

#include <cmath>

ProvingGround::ProvingGround() {
    PhysicsWorld::Install(m_Engine);
    TestGround::Register();
    CarBuilder::RegisterAll();
    // Comes last because loading by name needs the builder that TestGround::Register adds.
    SceneManager::LoadScene(TestGround::SceneName);
}

ProvingGround::~ProvingGround() = default;

ProvingGround::Car ProvingGround::Spawn(const std::string& carName, const Vector3& position,
                                        float headingDegrees, const GameBalance::RegimeSettings& handling,
                                        float settleSeconds) {
    const Template* templ = Template::Find(carName);
    if (!templ) {
        Log::Error("No car template named \"" + carName + "\"");
        return {};
    }
    GameObject* go = templ->Instantiate(position, Quaternion::Euler(0, headingDegrees, 0));
    Car car;
    car.Controller = go ? go->GetComponent<CarController>() : nullptr;
    // A disabled controller means the car refused to drive, so its object is destroyed at once and
    // the caller gets an empty Car.
    if (!car.Controller || !car.Controller->enabled()) {
        if (go) DestroyImmediate(go);
        return {};
    }
    ApplyHandling(*car.Controller, handling);
    car.Driver = go->AddComponent<ScriptedDriver>();
    car.Driver->Car = car.Controller;
    // Steps the whole engine, so cars already on the ground move on too.
    Step(StepsIn(settleSeconds));
    return car;
}

void ProvingGround::Remove(Car& car) {
    if (car.Controller) DestroyImmediate(car.Controller->gameObject());
    // Clears both pointers, so a second Remove does nothing.
    car = {};
}

void ProvingGround::Step(int steps) {
    for (int i = 0; i < steps; ++i)
        m_Engine.StepPhysics();
}

int ProvingGround::StepsIn(float seconds) {
    // Rounds because the float quotient may land just under a whole number; 1 s at a 0.02 s step
    // gives 50.
    return static_cast<int>(std::lround(seconds / Time::fixedDeltaTime()));
}

void ApplyHandling(CarController& car, const GameBalance::RegimeSettings& mode) {
    car.SetCarDriftConfig(mode.CarDriftConfig());
    auto& wheels = car.Wheels();
    wheels[0].UpdateFrictionConfig(mode.FrontWheelsConfig());
    wheels[1].UpdateFrictionConfig(mode.FrontWheelsConfig());
    wheels[2].UpdateFrictionConfig(mode.RearWheelsConfig());
    wheels[3].UpdateFrictionConfig(mode.RearWheelsConfig());
}
