#pragma once
// Scenes for the render tests: a headless world, or a real GL one through SDL's offscreen video driver
// (EGL, no display). GL tests skip, with the reason, where no such context can be made.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>

struct Scene3d {
    static Camera* MakeCamera(const Vector3& position, const Vector3& euler = Vector3::zero()) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    static MeshRenderer* MakeBox(const char* name, const Vector3& position, const Vector3& size,
                                 const Color& color) {
        auto material = std::make_shared<Material>();
        material->color = color;
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->AddComponent<MeshRenderer>(Primitives::Box(size), material);
    }
    static Light* MakeSun(const Vector3& euler) {
        GameObject* go = GameObject::Create("Sun");
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Light>();
    }
};

class GlScene : public ::testing::Test {
protected:
    static constexpr int Width = 320, Height = 180;

    void SetUp() override { Open(false); }

    void Open(bool embedded) {
        // Before SDL starts video: a real GL context with no display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSettings settings;
        settings.embedded = embedded;
        settings.width = Width;
        settings.height = Height;
        settings.hidden = true;
        settings.vsync = false;
        world = RenderWorld::Install(engine, settings);
        if (!world)
            GTEST_SKIP() << "No offscreen " << (embedded ? "OpenGL ES 3.0" : "OpenGL 3.3")
                         << " context (EGL missing?): see the logged error";
        world->quality().SetTargetFrameRate(0);
    }

    // One engine frame, then the picture it drew.
    Image Frame() {
        engine.StepFrame(1.0f / 60.0f);
        Image image;
        world->RenderFrame(&image);
        return image;
    }

    // The pixel of `image` showing a world point through `camera`.
    static Rgb PixelAt(const Camera& camera, const Image& image, const Vector3& point) {
        const Vector3 v = camera.WorldToViewportPoint(point);
        return image.Pixel(static_cast<int>(v.x * Width), static_cast<int>((1 - v.y) * Height));
    }

    Engine engine;
    RenderWorld* world = nullptr;
};

// Per-channel closeness of a pixel to a colour, 0..255 units.
inline bool Near(const Rgb& p, int r, int g, int b, int tolerance) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}
