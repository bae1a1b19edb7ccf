#pragma once
// The throttle command every touch scheme reads from its two pedal buttons.
#include "engine/core/Ref.h"

class CustomButton;

namespace PedalAxis {

// +1 while the throttle is held, else -1 while the brake is held, else 0.
inline float Value(bool throttle, bool brake) {
    if (throttle) return 1;
    return brake ? -1.0f : 0.0f;
}
// The button is there and held; a scheme without the button reads it as never pressed.
bool Pressed(const Ref<CustomButton>& button);

} // namespace PedalAxis
