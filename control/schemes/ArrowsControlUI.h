#pragma once
// The arrow-button scheme: hold left or right to steer fully, hold the pedals for throttle or brake.
#include "control/IUserControl.h"
#include "control/schemes/ControlUI.h"
#include "engine/core/Ref.h"

class CustomButton;

class ArrowsControlUI : public ControlUI, public IUserControl {
public:
    ArrowsControlUI() = default;

    Ref<CustomButton> TurnLeftButton;
    Ref<CustomButton> TurnRigthButton;
    Ref<CustomButton> AccelerationButton;
    Ref<CustomButton> DecelerationButton;

    bool LeftPressed() const;
    bool RightPressed() const;
    bool AccelerationPressed() const;
    bool DecelerationPressed() const;

    // Left wins when both are held; throttle wins over the brake.
    float GetHorizontalAxis() const override;
    float GetVerticalAxis() const override;
    bool ControlInUse() const override;
};
