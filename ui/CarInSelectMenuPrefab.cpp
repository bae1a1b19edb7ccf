/*
 * Builds a full car from its template and turns it into a showpiece. Create paints the controller,
 * attaches the looks, freezes the body, disables the controller and last gathers the parts that
 * SetColor repaints later. The returned component sits on the car's own object.
 */
#include "ui/CarInSelectMenuPrefab.h"

#include "balance/CarPreset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/CarController.h"
#include "vehicle/effects/SetColorForMaskMaterial.h"
#include "vehicle/looks/CarLooks.h"

CarInSelectMenuPrefab* CarInSelectMenuPrefab::Create(const GameBalance::CarPreset& car,
                                                     const Vector3& position, const Quaternion& rotation,
                                                     const CarColorPreset& color) {
    GameObject* object =
        CarBuilder::MakeTemplate(car.AssetName(), car.CarPrefab()).Instantiate(position, rotation);
    CarController* controller = object ? object->GetComponent<CarController>() : nullptr;
    if (controller) controller->SetColor(color); // the looks built next take it
    // A missing controller short-circuits before Attach. Either failure destroys the half-built
    // object, so a null result leaves no car behind in the scene.
    if (!controller || !CarLooks::Attach(*controller, car.AssetName())) {
        if (object) DestroyImmediate(object);
        return nullptr;
    }
    // It only stands there: the turntable is the camera going round it.
    if (RigidBody* body = controller->RB()) body->SetIsKinematic(true);
    controller->SetEnabled(false);
    auto* showroom = object->AddComponent<CarInSelectMenuPrefab>();
    // Gathered after Attach, so that paintable parts belonging to the looks are found too.
    for (SetColorForMaskMaterial* part : object->GetComponentsInChildren<SetColorForMaskMaterial>())
        showroom->SetColorObjects.emplace_back(part);
    return showroom;
}

void CarInSelectMenuPrefab::SetColor(const CarColorPreset& color) {
    for (const Ref<SetColorForMaskMaterial>& part : SetColorObjects)
        if (SetColorForMaskMaterial* p = part.Get()) p->SetColor(color);
}
