#pragma once
// A headless engine with the balance data, a headless render world with one camera and a silent audio
// system holding the game's made clips: what the effects need to see cars and name their sounds.
// Cars here are stand-ins: a CarController (it refuses to drive without a template, which is fine for
// what the effects read) and the body box the camera looks at.
#include "balance/B.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "vehicle/BodyBounds.h"
#include "vehicle/CarController.h"

#include <gtest/gtest.h>

class EffectsFixture : public ::testing::Test {
protected:
    EffectsFixture() {
        AudioOptions options;
        options.output = AudioOutput::Silent;
        m_Engine.SetAudio(std::make_unique<AudioSystem>(options));
        RenderWorld::InstallHeadless(m_Engine);
        GameObject* eye = GameObject::Create("Camera");
        eye->transform()->SetPosition({0, 15, -40});
        eye->transform()->LookAt(Vector3::zero());
        eye->AddComponent<Camera>();
    }
    void SetUp() override { ASSERT_EQ(B::LoadError(), ""); }

    // A car whose body the camera sees (near the origin) or not (far behind the camera).
    CarController* MakeCar(const Vector3& at = Vector3::zero()) {
        LogCapture refusal; // a stand-in has no template to drive with
        GameObject* car = GameObject::Create("Car");
        car->transform()->SetPosition(at);
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetParent(car->transform(), false);
        body->AddComponent<BodyBounds>()->Size = {1.8f, 1.2f, 4.2f};
        return car->AddComponent<CarController>();
    }
    static Vector3 Unseen() { return {0, 0, -400}; }

    // `seconds` of game time in frames of 0.1 s.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f)
            m_Engine.StepFrame(0.1f);
    }

    Engine m_Engine;
};
