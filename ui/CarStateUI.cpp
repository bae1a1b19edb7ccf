/*
 * Copies the player car's state to the HUD at two paces: the needle turns every frame, the texts
 * change only when Rhythm ticks. Without a car Update returns before the tick. The two refresh
 * methods look the car up and check it themselves, so each can be called alone.
 */
#include "ui/CarStateUI.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/GameController.h"
#include "ui/HudTexts.h"
#include "vehicle/CarController.h"

CarController* CarStateUI::SelectedCar() {
    return GameController::PlayerCar();
}

float CarStateUI::ArrowAngle(float rpm, float maxRpm) const {
    // With the default angles, 4000 of 8000 rpm gives -157.5 degrees; a maximum of 0 or less
    // leaves the needle at MinArrowAngle.
    const float ratio = maxRpm > 0 ? rpm / maxRpm : 0;
    return MinArrowAngle + ratio * (MaxArrowAngle - MinArrowAngle);
}

void CarStateUI::Update() {
    if (!SelectedCar()) return;
    if (Rhythm.Tick()) UpdateGamePanel();
    UpdateArrow();
}

void CarStateUI::UpdateGamePanel() {
    const CarController* car = SelectedCar();
    if (!car) return;
    if (SpeedText) SpeedText->SetText(HudTexts::SpeedText(car->CurrentSpeed()));
    if (CurrentGearText) CurrentGearText->SetText(std::to_string(car->CurrentGear()));
}

void CarStateUI::UpdateArrow() {
    const CarController* car = SelectedCar();
    RectTransform* arrow = TahometerArrow.Get();
    if (!car || !arrow) return;
    arrow->transform()->SetRotation(
        Quaternion::AngleAxis(ArrowAngle(car->EngineRPM(), car->GetCarConfig().MaxRPM), Vector3::forward()));
}
