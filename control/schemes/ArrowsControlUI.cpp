/*
 * Derives both axes from the current button states on each call and keeps no steering state of its
 * own.
 */
#include "control/schemes/ArrowsControlUI.h"

#include "control/schemes/CustomButton.h"
#include "control/schemes/PedalAxis.h"

bool ArrowsControlUI::LeftPressed() const {
    return PedalAxis::Pressed(TurnLeftButton);
}
bool ArrowsControlUI::RightPressed() const {
    return PedalAxis::Pressed(TurnRigthButton);
}
bool ArrowsControlUI::AccelerationPressed() const {
    return PedalAxis::Pressed(AccelerationButton);
}
bool ArrowsControlUI::DecelerationPressed() const {
    return PedalAxis::Pressed(DecelerationButton);
}

// There is no easing here: steering jumps straight between -1, 0 and 1.
float ArrowsControlUI::GetHorizontalAxis() const {
    if (LeftPressed()) return -1;
    return RightPressed() ? 1.0f : 0.0f;
}

float ArrowsControlUI::GetVerticalAxis() const {
    return PedalAxis::Value(AccelerationPressed(), DecelerationPressed());
}

// One held button claims both axes, so holding only a pedal makes UserControl take steering 0 from
// here and ignore the desktop axes.
bool ArrowsControlUI::ControlInUse() const {
    return LeftPressed() || RightPressed() || AccelerationPressed() || DecelerationPressed();
}
