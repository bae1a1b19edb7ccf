/*
 * Feeds the player's car from one source per frame, either the on-screen scheme or the desktop
 * axes, never a mix of both. The scheme slot and the desktop input are static, so they are set
 * from outside and shared by all instances. When the car's progress tracker reports the finish,
 * this component gives way to a computer driver.
 */
#include "control/UserControl.h"

#include "control/DriftAIControl.h"
#include "control/IUserControl.h"
#include "control/InputSource.h"
#include "engine/core/GameObject.h"
#include "race/GameController.h"
#include "race/PositioningCar.h"
#include "vehicle/CarController.h"

void UserControl::Awake() {
    m_ControlledCar = GetComponent<CarController>();
}

void UserControl::Start() {
    m_PositioningCar = GetComponent<PositioningCar>();
    if (PositioningCar* positioning = m_PositioningCar.Get())
        positioning->OnFinishRaceAction.Add(this, [this] { OnCarFinished(); });
}

void UserControl::OnCarFinished() {
    if (!GetComponent<DriftAIControl>()) gameObject()->AddComponent<DriftAIControl>();
    SetEnabled(false);
}

void UserControl::Update() {
    // Cleared first, so a paused frame or a missing input still sends the car neutral commands
    // instead of the last ones.
    m_Horizontal = 0;
    m_Vertical = 0;
    m_Brake = false;
    CarController* car = m_ControlledCar.Get();
    if (!GameController::InPause()) {
        const IUserControl* scheme = s_CurrentUIControl;
        // A scheme nobody is touching leaves the desktop axes in charge.
        if (!scheme || !scheme->ControlInUse()) {
            if (s_Input) {
                m_Horizontal = s_Input->GetAxis("Horizontal");
                m_Vertical = s_Input->GetAxis("Vertical");
                m_Brake = s_Input->GetButton("Jump");
            }
        } else {
            m_Horizontal = scheme->GetHorizontalAxis();
            m_Vertical = scheme->GetVerticalAxis();
        }
        if (car && s_Input &&
            (s_Input->GetKeyDown("r") || s_Input->GetJoystickButtonDown(ResetJoystickButton)))
            car->ResetPosition();
    }
    if (car) car->UpdateControls(m_Horizontal, m_Vertical, m_Brake);
}

void UserControl::OnDestroy() {
    s_CurrentUIControl = nullptr;
    if (PositioningCar* positioning = m_PositioningCar.Get()) positioning->OnFinishRaceAction.Remove(this);
}
