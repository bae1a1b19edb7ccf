/*
 * Follows unscaled time, so the pulse goes on while the game clock is stopped.
 */
#include "ui/PulseAlpha.h"

#include "common/UIExtentions.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

#include <cmath>

void PulseAlpha::Update() {
    const float phase = static_cast<float>(std::fmod(Time::unscaledTime(), Period)) / Period;
    // Starts at 0, peaks at half a period (0.8 s of 1.6) and returns smoothly to 0.
    const float wave = 0.5f - 0.5f * std::cos(phase * 2 * 3.14159265f);
    UIExtentions::SetAlpha(GetComponent<Graphic>(), MinAlpha + (MaxAlpha - MinAlpha) * wave);
}
