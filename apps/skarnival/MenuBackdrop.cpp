/*
 * Sets up the menu's 3D view in two stages. Build lays the scenery and leaves a MenuShowroom
 * holding the place, heading and name of the car. Its Start then dresses the track, makes the car,
 * hands it to the car window and builds the camera rig. Both camera views are worked out from the
 * same Spot, so moving that moves car and cameras together.
 */
#include "apps/skarnival/MenuBackdrop.h"

#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "scenery/SceneryScenes.h"
#include "scenery/TrackBuilder.h"
#include "scenery/TrackLayoutFile.h"
#include "scenery/TrackScene.h"
#include "scenery/decor/TrackLooks.h"
#include "ui/CameraInMainMenu.h"
#include "ui/SelectCarMenuUI.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/CarController.h"
#include "vehicle/looks/CarLooks.h"

#include <cmath>

namespace MenuBackdrop {

void Build(Scene& scene) {
    const std::optional<TrackLayout> layout =
        TrackLayoutFile::Load(SceneryScenes::LayoutsFolder(), LayoutName);
    // Without a layout the scene gets no scenery, no showroom and so no menu camera from here.
    if (!layout) return;
    TrackGeometry geometry = TrackBuilder::Build(*layout);
    TrackScene::BuildScenery(scene, *layout, geometry);
    auto* showroom = GameObject::Create("MenuShowroom", scene)->AddComponent<MenuShowroom>();
    // With no grid places the showroom keeps its default Spot and Heading.
    if (!geometry.Grid.empty()) {
        showroom->Spot = geometry.Grid.front().Position;
        showroom->Heading = geometry.Grid.front().Rotation;
    }
    GameBalance::RegimeSettings* mode = B::GameSettings().DefaultRegimeSettings();
    if (mode && !mode->AvailableCars().empty())
        showroom->CarName = mode->AvailableCars().front()->AssetName();
}

} // namespace MenuBackdrop

void MenuShowroom::Start() {
    TrackLooks::Dress();
    // An unknown car name skips only the car: the camera is created after this block either way.
    if (const auto preset = B::Assets().Find<GameBalance::CarPreset>(CarName)) {
        const CarTemplate& data = preset->CarPrefab();
        // The recipe refers to the preset's data without copying it, so it must be used while
        // `preset` is in scope.
        Template car(CarName, [&data](GameObject& go) { CarBuilder::Build(go, data); });
        if (GameObject* made = car.Instantiate(Spot + Vector3{0, 0.3f, 0}, Heading)) {
            if (auto* controller = made->GetComponent<CarController>()) {
                // front() on an empty list is undefined, so a car without colours gets a default
                // one.
                const CarColorPreset colour =
                    preset->AvailibleColors().empty() ? CarColorPreset{} : preset->AvailibleColors().front();
                controller->SetColor(colour);
                CarLooks::Attach(*controller, CarName);
            }
            // The car window shows its cars on this spot, with this one out of the way meanwhile.
            if (auto* cars = FindObjectOfType<SelectCarMenuUI>(true)) {
                cars->HiddenWhileOpen = made;
                cars->CarPosition = made->transform();
            }
        }
    }
    CreateCamera();
}

void MenuShowroom::CreateCamera() {
    // The rig stands on the car's focus, so turning it about its own up axis circles the car; the
    // camera on it sits OrbitRadius away, looking past the car so it stands right of the menu panel.
    const Vector3 focus = Spot + Vector3{0, 0.6f, 0};
    const float radians = OrbitDegrees * 3.14159265f / 180.0f;
    // With the defaults, 200 degrees at 7.5 m gives about (-2.57, 2.2, -7.05). The radius is the
    // horizontal distance; the height comes on top of it.
    const Vector3 offset{std::sin(radians) * OrbitRadius, OrbitHeight, std::cos(radians) * OrbitRadius};
    const Vector3 forward = (-offset).normalized();
    const Vector3 right = Vector3::Cross(Vector3::up(), forward).normalized();
    // The focus cancels out, so the direction depends only on the offset and LookAside. A negative
    // LookAside aims left of the car, which moves the car right in the picture.
    const Vector3 look = (focus + right * LookAside - (focus + offset)).normalized();

    GameObject* rig = GameObject::Create("MenuCamera");
    // Kept inactive until the glide component has its speed, blur and target, so it doesn't go
    // live half set up.
    rig->SetActive(false);
    rig->transform()->SetPosition(focus);
    GameObject* eye = GameObject::Create("MenuEye");
    eye->transform()->SetParent(rig->transform(), false);
    eye->transform()->SetLocalPosition(offset);
    eye->transform()->SetLocalRotation(Quaternion::LookRotation(look, Vector3::up()));
    auto* camera = eye->AddComponent<Camera>();
    camera->SetFieldOfView(40);

    // The car window's place: further round and lower, still centred on the car, so a drag circles it.
    GameObject* showroom = GameObject::Create("MenuShowroomView");
    // The focus is 0.6 above the spot, so lowering it by 0.8 puts this view 0.2 below. A rig
    // standing here carries its eye at 2.2 - 0.2 = 2.0 above the spot.
    showroom->transform()->SetPosition(focus - Vector3{0, ShowroomLower, 0});
    showroom->transform()->SetEulerAngles({0, ShowroomTurn, 0});

    auto* glide = rig->AddComponent<CameraInMainMenu>();
    glide->ChangePositionSpeed = GlideSpeed;
    glide->CameraBlur = eye->AddComponent<BlurEffect>();
    glide->PositionInSelectCarMenu = showroom->transform();
    rig->SetActive(true);
}
