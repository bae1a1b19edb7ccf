/*
 * Polls the input system once a frame and turns what it finds into calls on the event system.
 * Pointers go first, so the keyboard-capture test is made after this frame's presses; keys then go
 * either to the edited text or to focus movement, and "back" comes last. Between frames the class
 * keeps the last mouse position, and the held direction with the time of its next repeat.
 */
#include "engine/ui/UiInputFeed.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"

#include <cmath>

void UiInputFeed::Update() {
    InputSystem* input = InputSystem::Current();
    EventSystem* events = EventSystem::current();
    if (!input || !events) return;
    FeedPointers(*input, *events);
    if (events->KeyboardCaptured())
        FeedKeyboard(*input, *events);
    else
        FeedNavigation(*input, *events);
    // Tested outside the branch above, so Escape and B also go back while a text has the keyboard.
    if (input->GetKeyDown(KeyCode::Escape) ||
        input->GetJoystickButtonDown(static_cast<int>(GamepadButton::B)))
        events->Back();
}

void UiInputFeed::FeedKeyboard(const InputSystem& input, EventSystem& events) {
    if (!input.inputString().empty()) events.TypeText(input.inputString());
    for (KeyCode key : {KeyCode::Backspace, KeyCode::Delete, KeyCode::LeftArrow, KeyCode::RightArrow,
                        KeyCode::Home, KeyCode::End, KeyCode::Return})
        if (input.GetKeyDown(key)) events.EditKey(key);
    // Dropping the held direction makes an arrow still down when capture ends count as a new press
    // and move at once.
    m_Moving = false;
}

void UiInputFeed::FeedPointers(const InputSystem& input, EventSystem& events) {
    // One source only, so a finger the platform also reports as a mouse never clicks twice.
    if (input.isMobile()) {
        for (int i = 0; i < input.touchCount(); ++i) {
            const Touch& touch = input.GetTouch(i);
            switch (touch.phase) {
            case TouchPhase::Began:
                events.PointerDown(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
                events.PointerMove(touch.fingerId, touch.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                events.PointerUp(touch.fingerId, touch.position);
                break;
            }
        }
        return;
    }
    constexpr int Left = 0;
    constexpr int Mouse = PointerEventData::MousePointerId;
    const Vector2 mouse = input.mousePosition();
    // The first pass sends a move whatever the position, since m_LastMouse holds nothing real yet.
    if (!m_MouseKnown || !(mouse == m_LastMouse)) events.PointerMove(Mouse, mouse);
    m_MouseKnown = true;
    m_LastMouse = mouse;
    if (input.GetMouseButtonDown(Left)) events.PointerDown(Mouse, mouse);
    if (input.GetMouseButtonUp(Left)) events.PointerUp(Mouse, mouse);
    if (input.mouseScrollDelta() != 0) events.Scroll(mouse, input.mouseScrollDelta());
}

void UiInputFeed::FeedNavigation(const InputSystem& input, EventSystem& events) {
    const float x = input.GetAxisRaw("Horizontal"), y = input.GetAxisRaw("Vertical");
    bool held = true;
    MoveDirection direction = MoveDirection::Left;
    // The stronger axis wins and a tie goes to the horizontal: x 0.3, y -0.6 gives Down; x 0.7, y
    // 0.7 gives Right.
    if (std::fabs(x) >= MoveThreshold && std::fabs(x) >= std::fabs(y))
        direction = x > 0 ? MoveDirection::Right : MoveDirection::Left;
    else if (std::fabs(y) >= MoveThreshold)
        direction = y > 0 ? MoveDirection::Up : MoveDirection::Down;
    else
        held = false;

    const double now = Engine::Current().time().preciseUnscaledTime();
    if (!held)
        m_Moving = false;
    else if (!m_Moving || direction != m_Direction) {
        m_Moving = true;
        m_Direction = direction;
        m_NextMoveTime = now + RepeatDelay;
        events.Navigate(direction);
    } else if (now >= m_NextMoveTime) {
        // Counted from now, not from the due time, so a slow frame causes one move rather than a
        // burst. Held from 10.0 s, a direction moves at about 10.0, 10.4 and 10.5.
        m_NextMoveTime = now + RepeatInterval;
        events.Navigate(direction);
    }
    if (input.GetButtonDown("Submit")) events.Submit();
}
