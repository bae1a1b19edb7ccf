#pragma once
// A drawn scene for the looks tests: the proving ground's engine with a real GL world through SDL's
// offscreen video driver (no display needed), a sun and a plain ground to stand cars on. Tests skip,
// with the reason, where no GL context can be made. With SKARNIVAL_LOOKS_SHOTS set to a folder, the
// pictures are also written there as PNG for people to look at.
#include "balance/B.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/RenderWorld.h"
#include "vehicle/ProvingGround.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class LooksScene : public ::testing::Test {
protected:
    static constexpr int Width = 640, Height = 360;

    void SetUp() override {
        ASSERT_EQ(B::LoadError(), "");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSettings settings;
        settings.width = Width;
        settings.height = Height;
        settings.hidden = true;
        settings.vsync = false;
        world = RenderWorld::Install(ground.Engine(), settings);
        if (!world) GTEST_SKIP() << "No offscreen OpenGL 3.3 context (EGL missing?): see the logged error";
        world->quality().SetTargetFrameRate(0);
        world->quality().SetLevel(0); // no shadow maps: the cars' own soft shadows show
        world->environment().ambientIntensity = 0.75f;
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({48, 210, 0}); // from behind the cameras, over their left shoulder
        sun->AddComponent<Light>();
    }

    Camera* MakeCamera(const Vector3& position, const Vector3& lookAt) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(position);
        go->transform()->LookAt(lookAt);
        return go->AddComponent<Camera>();
    }

    // One engine frame, then its picture; written to the shots folder as <name>.png when one is set.
    Image Frame(const std::string& name) {
        ground.Engine().StepFrame(1.0f / 60.0f);
        Image image;
        world->RenderFrame(&image);
        if (const char* folder = std::getenv("SKARNIVAL_LOOKS_SHOTS"))
            image.WritePng(std::string(folder) + "/" + name + ".png");
        return image;
    }

    ProvingGround ground;
    RenderWorld* world = nullptr;
};
