#pragma once
// Base of the on-screen control schemes. The widget shows itself only while the player's chosen scheme
// is its own, and then takes the player car's scheme slot (UserControl::CurrentUIControl). Touch
// schemes also hide themselves when the game does not run as a phone, so a desktop keeps its keys.
#include "control/ControlType.h"
#include "engine/core/Behaviour.h"

class CarController;

class ControlUI : public Behaviour {
public:
    ControlType ShowControlType = ControlType::Arrows; // the option value this widget stands for
    bool ShowOnlyOnMobile = true;                      // hide on platforms that are not phones

    // The player's car, none outside a race.
    CarController* ControlledCar() const;
    // Shows this widget when `type` is its own (and takes the scheme slot), hides it otherwise.
    void OnControlChanged(ControlType type);

protected:
    ControlUI() = default;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Slide angle the scheme adds to its steering, degrees (see SteerAssist).
    virtual float AssistAngle() const;
};
