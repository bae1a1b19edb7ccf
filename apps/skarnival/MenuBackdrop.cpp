#include "apps/skarnival/MenuBackdrop.h"

#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "scenery/SceneryScenes.h"
#include "scenery/TrackBuilder.h"
#include "scenery/TrackLayoutFile.h"
#include "scenery/TrackScene.h"
#include "scenery/decor/TrackLooks.h"
#include "ui/SelectCarMenuUI.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/CarController.h"
#include "vehicle/looks/CarLooks.h"

#include <cmath>

namespace MenuBackdrop {

void Build(Scene& scene) {
    const std::optional<TrackLayout> layout =
        TrackLayoutFile::Load(SceneryScenes::LayoutsFolder(), LayoutName);
    if (!layout) return;
    TrackGeometry geometry = TrackBuilder::Build(*layout);
    TrackScene::BuildScenery(scene, *layout, geometry);
    auto* showroom = GameObject::Create("MenuShowroom", scene)->AddComponent<MenuShowroom>();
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
    if (const auto preset = B::Assets().Find<GameBalance::CarPreset>(CarName)) {
        const CarTemplate& data = preset->CarPrefab();
        Template car(CarName, [&data](GameObject& go) { CarBuilder::Build(go, data); });
        if (GameObject* made = car.Instantiate(Spot + Vector3{0, 0.3f, 0}, Heading)) {
            if (auto* controller = made->GetComponent<CarController>()) {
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
    GameObject* eye = GameObject::Create("MenuCamera");
    auto* camera = eye->AddComponent<Camera>();
    camera->SetFieldOfView(40);
    m_Camera = eye->transform();
    Update();
}

void MenuShowroom::Update() {
    Transform* eye = m_Camera.Get();
    if (!eye) return;
    m_Angle += OrbitDegreesPerSecond * Time::unscaledDeltaTime();
    const float radians = m_Angle * 3.14159265f / 180.0f;
    const Vector3 focus = Spot + Vector3{0, 0.6f, 0};
    const Vector3 position =
        focus + Vector3{std::sin(radians) * OrbitRadius, OrbitHeight, std::cos(radians) * OrbitRadius};
    const Vector3 forward = (focus - position).normalized();
    const Vector3 right = Vector3::Cross(Vector3::up(), forward).normalized();
    const Vector3 target = focus + right * LookAside;
    eye->SetPositionAndRotation(position,
                                Quaternion::LookRotation((target - position).normalized(), Vector3::up()));
}
