#pragma once
// Forwards the input layer's devices to the current event system once a frame: on a phone (or under
// --mobile) the touches, on a desktop the left mouse button and the pointer; the "Horizontal" and
// "Vertical" axes (arrows, WASD, d-pad, left stick) move the focus, repeating while held, and "Submit"
// (Return, gamepad A) presses the focused widget; Escape and gamepad B are "back"; the mouse wheel
// scrolls what is under the pointer; typed text and editing keys go to a text being edited (which then
// also takes the arrows and Return from the keyboard). Put it next to the event system.
#include "engine/core/Behaviour.h"
#include "engine/ui/Navigation.h"

class InputSystem;
class EventSystem;

class UiInputFeed final : public Behaviour {
public:
    UiInputFeed() = default;

    // Axis deflection that counts as a move.
    static constexpr float MoveThreshold = 0.5f;
    // A held direction moves again after this delay, then at this interval, s of real time.
    static constexpr float RepeatDelay = 0.4f;
    static constexpr float RepeatInterval = 0.1f;

protected:
    void Update() override;

private:
    void FeedPointers(const InputSystem& input, EventSystem& events);
    void FeedNavigation(const InputSystem& input, EventSystem& events);
    void FeedKeyboard(const InputSystem& input, EventSystem& events);

    bool m_MouseKnown = false; // a mouse position has been passed on
    Vector2 m_LastMouse;       // pixels
    bool m_Moving = false;     // a direction is held
    MoveDirection m_Direction = MoveDirection::Left;
    double m_NextMoveTime = 0; // unscaled time of the next repeat, s
};
