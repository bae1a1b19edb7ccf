/*
 * Ties a widget's visibility to the player's control option. Awake subscribes to option changes
 * and applies the present option at once, and OnControlChanged then shows or hides the object and
 * claims the scheme slot when shown. OnDestroy undoes the subscription and the claim, so a
 * subclass that overrides Awake or OnDestroy must call the base version.
 */
#include "control/schemes/ControlUI.h"

#include "control/IUserControl.h"
#include "control/UserControl.h"
#include "control/schemes/SteerAssist.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "playerdata/GameOptions.h"
#include "race/GameController.h"

CarController* ControlUI::ControlledCar() const {
    return GameController::PlayerCar();
}

float ControlUI::AssistAngle() const {
    return SteerAssist::Angle(ControlledCar());
}

void ControlUI::Awake() {
    GameOptions::OnControlChanged.Add(this,
                                      [this](int type) { OnControlChanged(static_cast<ControlType>(type)); });
    OnControlChanged(static_cast<ControlType>(GameOptions::CurrentControl()));
}

void ControlUI::OnEnable() {
    if (ShowOnlyOnMobile && !Input::isMobile()) gameObject()->SetActive(false);
}

void ControlUI::OnDestroy() {
    GameOptions::OnControlChanged.Remove(this);
    // A widget that goes before the player's car must not leave the car reading a dead scheme.
    if (UserControl::CurrentUIControl() == dynamic_cast<IUserControl*>(this))
        UserControl::SetCurrentUIControl(nullptr);
}

// ControlUI is not itself an IUserControl. The dynamic_cast crosses to that other base of the
// concrete scheme, and gives null for a scheme that lacks it.
void ControlUI::OnControlChanged(ControlType type) {
    const bool shown = type == ShowControlType;
    gameObject()->SetActive(shown);
    if (shown) UserControl::SetCurrentUIControl(dynamic_cast<IUserControl*>(this));
}
