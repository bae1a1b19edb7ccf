/*
 * Checks and stores the clock's settings, and gives game code static access to them. The Time
 * functions hold no state: each looks up the current engine's TimeState when called, so a change
 * made through a setter is seen by the next read.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

// A negative scale is stored as 0, so -0.5 stops game time.
void TimeState::SetTimeScale(float scale) {
    m_TimeScale = std::max(0.0f, scale);
}

// Zero or a negative length is logged and the previous step kept.
void TimeState::SetFixedDeltaTime(float seconds) {
    if (seconds <= 0.0f) {
        Log::Error("The physics step must be longer than zero");
        return;
    }
    m_FixedDeltaTime = seconds;
}

// Refuses zero and negative lengths in the same way, leaving the old limit in force.
void TimeState::SetMaximumDeltaTime(float seconds) {
    if (seconds <= 0.0f) {
        Log::Error("The longest frame must be longer than zero");
        return;
    }
    m_MaximumDeltaTime = seconds;
}

namespace {
TimeState& Clock() {
    return Engine::Current().time();
}
} // namespace

float Time::deltaTime() {
    return Clock().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Clock().unscaledDeltaTime();
}
float Time::fixedDeltaTime() {
    return Clock().fixedDeltaTime();
}
float Time::time() {
    return Clock().time();
}
float Time::unscaledTime() {
    return Clock().unscaledTime();
}
float Time::fixedTime() {
    return Clock().fixedTime();
}
float Time::timeScale() {
    return Clock().timeScale();
}
float Time::maximumDeltaTime() {
    return Clock().maximumDeltaTime();
}
int Time::frameCount() {
    return Clock().frameCount();
}
bool Time::inFixedTimeStep() {
    return Clock().inFixedTimeStep();
}
void Time::SetTimeScale(float scale) {
    Clock().SetTimeScale(scale);
}
void Time::SetFixedDeltaTime(float seconds) {
    Clock().SetFixedDeltaTime(seconds);
}
void Time::SetMaximumDeltaTime(float seconds) {
    Clock().SetMaximumDeltaTime(seconds);
}
