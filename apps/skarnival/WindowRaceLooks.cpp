#include "apps/skarnival/WindowRaceLooks.h"

#include "balance/B.h"
#include "balance/CarPreset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "race/GameController.h"
#include "race/WorldLoading.h"
#include "scenery/TrackMesh.h"
#include "vehicle/BodyBounds.h"
#include "vehicle/CarController.h"

#include <array>

namespace {

// Share of the body box taken by the lower body; the cabin sits on top, narrower and shorter.
constexpr float LowerBodyShare = 0.55f;
constexpr float CabinWidthShare = 0.86f;
constexpr float CabinLengthShare = 0.5f;
constexpr float WheelWidth = 0.26f; // m
const Color Rubber{0.07f, 0.07f, 0.08f, 1};
const Color Glass{0.12f, 0.16f, 0.22f, 1};

std::shared_ptr<Material> Paint(const Color& color, float smoothness) {
    auto material = std::make_shared<Material>();
    material->color = color;
    material->smoothness = smoothness;
    return material;
}

float Smoothness(SurfaceKind kind) {
    switch (kind) {
    case SurfaceKind::Asphalt:
        return 0.25f;
    case SurfaceKind::Kerb:
        return 0.3f;
    case SurfaceKind::Barrier:
        return 0.2f;
    case SurfaceKind::Obstacle:
        return 0.1f;
    default:
        return 0.02f;
    }
}

std::shared_ptr<Mesh> MeshOf(const MeshData& data) {
    auto mesh = std::make_shared<Mesh>("TrackSurface");
    mesh->SetVertices(data.Positions);
    mesh->SetNormals(data.Normals);
    mesh->SetUVs(data.Uvs);
    mesh->SetColors(data.Colors);
    mesh->SetTriangles(data.Indices);
    return mesh;
}

void AddSun() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();
}

void DressTrack() {
    // The surfaces carry the scenery's own vertex colours; the material only sets the sheen.
    for (TrackMesh* surface : FindObjectsOfType<TrackMesh>()) {
        const MeshData& data = surface->Mesh();
        auto* renderer = surface->gameObject()->AddComponent<MeshRenderer>(
            MeshOf(data), Paint(Color::white(), Smoothness(data.Surface)));
        renderer->SetStatic(true);
        // Flat ground throws no shadow worth drawing; only what stands up does.
        renderer->SetCastShadows(data.Surface == SurfaceKind::Barrier || data.Surface == SurfaceKind::Obstacle);
    }
}

// The car moves its wheel views only while its body is seen, and the body stand-in cannot say so yet:
// this follows the suspension, steering and spin while the painted body is on screen.
class WheelPoses final : public Behaviour {
public:
    Ref<CarController> Car;
    Ref<MeshRenderer> Body;

protected:
    void Update() override {
        if (!Car || !Body || !Body->isVisible()) return;
        for (Wheel& wheel : Car->Wheels())
            wheel.UpdateTransform();
    }
};

MeshRenderer* AddPart(Transform& parent, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> paint,
                      const Vector3& local) {
    GameObject* part = GameObject::Create("Look");
    part->transform()->SetParent(&parent, false);
    part->transform()->SetLocalPosition(local);
    return part->AddComponent<MeshRenderer>(std::move(mesh), std::move(paint));
}

CarColorPreset ColourOf(const CarController& car, int index) {
    if (&car == GameController::PlayerCar() && WorldLoading::PlayerCar())
        return WorldLoading::SelectedColor();
    const auto preset = B::Assets().Find<GameBalance::CarPreset>(car.gameObject()->name());
    if (!preset || preset->AvailibleColors().empty()) return {};
    // Its own generator, so the race's random numbers stay those of the same seed without a window.
    Random pick(index + 1);
    return preset->GetRandomColor([&pick](int min, int max) { return pick.Range(min, max); })
        .value_or(CarColorPreset{});
}

void DressCar(CarController& car, int index) {
    BodyBounds* body = car.BaseView.Get();
    if (!body) return;
    const Vector3 size = body->Size;
    const CarColorPreset colour = ColourOf(car, index);
    auto paint = Paint(colour.Color(), colour.Smoothness());
    const float lower = size.y * LowerBodyShare;
    MeshRenderer* shell = AddPart(*body->transform(), Primitives::Box({size.x, lower, size.z}), paint,
                                  {0, (lower - size.y) / 2, 0});
    const float cabin = size.y - lower;
    AddPart(*body->transform(), Primitives::Box({size.x * CabinWidthShare, cabin, size.z * CabinLengthShare}),
            Paint(Glass, 0.9f), {0, (size.y - cabin) / 2, -size.z * 0.08f});
    auto rubber = Paint(Rubber, 0.1f);
    for (Wheel& wheel : car.Wheels())
        if (Transform* view = wheel.WheelView.Get())
            AddPart(*view, Primitives::Cylinder(wheel.WheelCollider->radius(), WheelWidth), rubber, {});
    auto* poses = car.gameObject()->AddComponent<WheelPoses>();
    poses->Car = &car;
    poses->Body = shell;
}

} // namespace

void WindowRaceLooks::Dress() {
    AddSun();
    DressTrack();
    int index = 0;
    for (const Ref<CarController>& car : GameController::AllCars())
        if (car) DressCar(*car, index++);
}
