// Frame time of a race-like scene at 1280x720 on whatever GL the machine has (Mesa's software renderer
// here): a track of static scenery, eight cars of a dozen moving parts, skid trails, smoke and the sun.
// Arguments: quality level (0 Low, 1 Medium, 2 High) and whether static scenery is batched.
// SDL_VIDEODRIVER picks the video driver (offscreen unless set, e.g. x11 under a virtual display).
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TrailRenderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <vector>

namespace {

std::shared_ptr<Material> Paint(const Color& color, float smoothness) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->smoothness = smoothness;
    return m;
}

MeshRenderer* Part(Transform* parent, const std::shared_ptr<Mesh>& mesh,
                   const std::shared_ptr<Material>& material, const Vector3& local) {
    GameObject* go = GameObject::Create("Part");
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(local);
    return go->AddComponent<MeshRenderer>(mesh, material);
}

struct RaceScene {
    std::vector<Transform*> cars;
    std::vector<TrailRenderer*> trails;
    std::vector<ParticleSystem*> smoke;
    Camera* camera = nullptr;

    explicit RaceScene(bool batched) {
        GameObject::Create("Sun")->transform()->SetEulerAngles({50, 30, 0});
        GameObject::Find("Sun")->AddComponent<Light>();
        auto road = Paint({0.3f, 0.3f, 0.32f, 1}, 0.2f);
        auto grass = Paint({0.3f, 0.6f, 0.25f, 1}, 0);
        GameObject* ground = GameObject::Create("Ground");
        MeshRenderer* field = ground->AddComponent<MeshRenderer>(Primitives::Plane(1200, 1200, 12), grass);
        field->SetStatic(batched);
        field->SetCastShadows(false); // flat ground shades nothing: keep it out of the shadow map
        auto strip = Primitives::Box({12, 0.05f, 20});
        auto building = Primitives::Box({8, 14, 8});
        auto tree = Primitives::Box({1.5f, 5, 1.5f});
        auto barrier = Primitives::Box({0.4f, 1, 4});
        auto concrete = Paint({0.8f, 0.78f, 0.74f, 1}, 0.1f);
        auto leaves = Paint({0.2f, 0.5f, 0.2f, 1}, 0);
        auto red = Paint({0.9f, 0.15f, 0.1f, 1}, 0.3f);
        // A long straight with scenery along both sides: 60 road pieces, 120 barriers, 60 buildings, 120
        // trees.
        for (int i = 0; i < 60; ++i) {
            const float z = static_cast<float>(i) * 20.0f - 200.0f;
            auto place = [&](const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& m,
                             Vector3 p) {
                GameObject* go = GameObject::Create("Scenery");
                go->transform()->SetPosition(p);
                go->AddComponent<MeshRenderer>(mesh, m)->SetStatic(batched);
            };
            place(strip, road, {0, 0.02f, z});
            place(barrier, red, {-6.5f, 0.5f, z});
            place(barrier, red, {6.5f, 0.5f, z});
            place(building, concrete, {(i % 2 ? -1.0f : 1.0f) * 22.0f, 7, z});
            place(tree, leaves, {-12, 2.5f, z + 5});
            place(tree, leaves, {12, 2.5f, z + 10});
        }
        // Eight cars: body, cabin, two wings, four wheels, four lamps each.
        auto body = Primitives::Box({1.8f, 0.6f, 4.2f});
        auto cabin = Primitives::Box({1.5f, 0.5f, 2.0f});
        auto wing = Primitives::Box({1.9f, 0.08f, 0.5f});
        auto wheel = Primitives::Cylinder(0.33f, 0.25f, 16);
        auto lamp = Primitives::Box({0.3f, 0.15f, 0.05f});
        auto rubber = Paint({0.08f, 0.08f, 0.08f, 1}, 0.1f);
        auto glass = Paint({0.1f, 0.15f, 0.2f, 1}, 0.9f);
        auto light = Paint({1, 0.95f, 0.7f, 1}, 0.5f);
        for (int c = 0; c < 8; ++c) {
            GameObject* car = GameObject::Create("Car");
            car->transform()->SetPosition({(c % 2 ? -2.5f : 2.5f), 0.35f, static_cast<float>(c) * 7.0f});
            auto paint = Paint(
                Color::Lerp({0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.3f, 0.9f, 1}, static_cast<float>(c) / 7), 0.7f);
            Part(car->transform(), body, paint, {0, 0.3f, 0});
            Part(car->transform(), cabin, glass, {0, 0.85f, -0.3f});
            Part(car->transform(), wing, paint, {0, 0.7f, -2.0f});
            Part(car->transform(), wing, paint, {0, 0.1f, 2.2f});
            for (float x : {-0.85f, 0.85f})
                for (float z : {-1.3f, 1.3f}) {
                    Part(car->transform(), wheel, rubber, {x, 0, z});
                    Part(car->transform(), lamp, light, {x * 0.8f, 0.35f, z * 1.6f});
                }
            GameObject* skid = GameObject::Create("Skid");
            skid->transform()->SetParent(car->transform(), false);
            skid->transform()->SetLocalPosition({0.85f, -0.33f, -1.3f});
            trails.push_back(skid->AddComponent<TrailRenderer>());
            cars.push_back(car->transform());
        }
        for (int i = 0; i < 3; ++i) {
            GameObject* go = GameObject::Create("Smoke");
            go->transform()->SetParent(cars[static_cast<std::size_t>(i)], false);
            smoke.push_back(go->AddComponent<ParticleSystem>());
        }
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
    }

    // The pack drives on, weaving; the camera chases the last car.
    void Drive(float t) {
        for (std::size_t c = 0; c < cars.size(); ++c) {
            const float z = static_cast<float>(c) * 7.0f + std::fmod(t * 30.0f, 600.0f) - 200.0f;
            cars[c]->SetPosition(
                {(c % 2 ? -2.5f : 2.5f) + std::sin(t + static_cast<float>(c)) * 1.5f, 0.35f, z});
            cars[c]->SetEulerAngles({0, std::cos(t + static_cast<float>(c)) * 10.0f, 0});
        }
        for (ParticleSystem* ps : smoke)
            ps->Emit(1);
        const Vector3 target = cars.front()->position();
        camera->transform()->SetPosition(target + Vector3{0, 3, -8});
        camera->transform()->LookAt(target + Vector3{0, 1, 6});
    }
};

void RaceFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    WindowSettings settings;
    settings.vsync = false;
    RenderWorld* world = RenderWorld::Install(engine, settings);
    if (!world) {
        state.SkipWithError("no GL context");
        return;
    }
    world->quality().SetTargetFrameRate(0);
    world->quality().SetLevel(static_cast<int>(state.range(0)));
    world->quality().SetGlobalMaximumLOD(100 * static_cast<int>(state.range(0)) + 200);
    RaceScene scene(state.range(1) != 0);
    float t = 0;
    for (int i = 0; i < 30; ++i) { // warm the buffers and the pools
        scene.Drive(t += 1.0f / 60.0f);
        engine.StepFrame(1.0f / 60.0f);
    }
    for (auto _ : state) {
        scene.Drive(t += 1.0f / 60.0f);
        engine.StepFrame(1.0f / 60.0f);
        // An offscreen swap need not wait for the picture; a window's would. Wait for it here.
        glFinish();
    }
    // SKARNIVAL_BENCH_SCREENSHOT=FILE keeps a picture of the last frame to look at.
    if (const char* shot = std::getenv("SKARNIVAL_BENCH_SCREENSHOT")) {
        world->RequestScreenshot(shot);
        engine.StepFrame(1.0f / 60.0f);
    }
    state.counters["renderers"] = static_cast<double>(world->renderers().size());
    state.counters["drawCalls"] = static_cast<double>(world->drawCalls());
    state.counters["triangles"] = static_cast<double>(world->triangles());
    state.SetLabel(world->quality().current().name + (state.range(1) ? " batched" : " unbatched"));
}

} // namespace

BENCHMARK(RaceFrame)
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
