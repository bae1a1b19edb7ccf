/*
 * Assembles a car as a root object with children for the COM marker, body box, wheel colliders and
 * wheel views, and stores references to them in the CarController. Build does the work through
 * AddChild and AddWheel, and passes the car to CarEffects last, when body, wheels and configs are
 * in place. MakeTemplate and RegisterAll wrap Build so that a car can be made later by preset
 * name.
 */
#include "vehicle/CarBuilder.h"

#include "balance/B.h"
#include "balance/CarPreset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/AirResistance.h"
#include "vehicle/CarController.h"
#include "vehicle/effects/CarEffects.h"

namespace CarBuilder {
namespace {

using Zel_Physics::Wheel::Zel_WheelCollider;

GameObject* AddChild(GameObject& parent, const char* name, const Vector3& localPosition) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    child->transform()->SetLocalPosition(localPosition);
    // BodyBounds checks its own object's layer against the camera masks, so the body child has to
    // carry the car's layer.
    child->SetLayer(parent.layer());
    return child;
}

// One wheel: its collider object hangs so that the wheel centre sits at `restCentre` at the rest travel.
Wheel AddWheel(GameObject& car, const char* name, const CarAxleTemplate& axle, bool right) {
    const auto& config = axle.WheelConfig;
    Vector3 restCentre = axle.Position;
    // Axle data places the left wheel; the right one mirrors it, so x = -0.7 becomes 0.7.
    if (right) restCentre.x = -restCentre.x;
    // With SuspensionDistance 0.2 and TargetPoint 0.25 this is 0.2 * 0.75 = 0.15: the object hangs
    // 0.15 above the rest centre, and subtracting Center cancels the collider's own offset.
    float restTravel = config.SuspensionDistance * (1.0f - config.TargetPoint);
    GameObject* go = AddChild(car, name, restCentre + Vector3{0, restTravel, 0} - config.Center);
    go->AddComponent<WheelCollider>();
    auto* zel = go->AddComponent<Zel_WheelCollider>();
    zel->WheelConfig = config;
    zel->UpdateConfig();

    GameObject* view = AddChild(car, (std::string(name) + "View").c_str(), restCentre);
    Wheel wheel;
    wheel.WheelCollider = go->GetComponent<WheelCollider>();
    wheel.WheelView = view->transform();
    wheel.SlipForGenerateParticle = axle.SlipForGenerateParticle;
    wheel.TrailOffset = axle.TrailOffset;
    return wheel;
}

} // namespace

void Build(GameObject& car, const CarTemplate& data) {
    auto* body = car.AddComponent<RigidBody>();
    body->SetMass(data.Mass);
    auto* box = car.AddComponent<BoxCollider>();
    box->SetSize(data.BodySize);
    box->SetCenter(data.BodyCenter);
    auto* air = car.AddComponent<AirResistance>();
    air->DragArea = data.AirDragArea;
    air->DownforceArea = data.DownforceArea;

    auto* controller = car.AddComponent<CarController>();
    controller->COM = AddChild(car, ComName, data.COM)->transform();
    // BodyBounds centres its box on its own object, so placing that at BodyCenter makes it match
    // the collider.
    auto* bounds = AddChild(car, BodyName, data.BodyCenter)->AddComponent<BodyBounds>();
    bounds->Size = data.BodySize;
    controller->BaseView = bounds;
    controller->FrontLeftWheel = AddWheel(car, "FrontLeftWheel", data.FrontWheels, false);
    controller->FrontRightWheel = AddWheel(car, "FrontRightWheel", data.FrontWheels, true);
    controller->RearLeftWheel = AddWheel(car, "RearLeftWheel", data.RearWheels, false);
    controller->RearRightWheel = AddWheel(car, "RearRightWheel", data.RearWheels, true);
    controller->CarConfig = data.CarConfig;
    controller->CarDriftConfig = data.CarDriftConfig;
    CarEffects::Build(car, data);
}

Template MakeTemplate(const std::string& name, const CarTemplate& data) {
    // Captures a copy of the data, so the template does not depend on the caller's reference.
    return Template(name, [data](GameObject& car) { Build(car, data); });
}

void RegisterAll() {
    for (const auto& preset : B::Assets().All<GameBalance::CarPreset>())
        Template::Register(MakeTemplate(preset->AssetName(), preset->CarPrefab()));
}

} // namespace CarBuilder
