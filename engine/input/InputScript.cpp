/*
 * Feeds a time-ordered list of actions into an InputSystem through the same event methods that
 * real devices use. Attach comes first, then Advance once per frame, ahead of the poll that should
 * see the events. Advance moves a cursor that only goes forward, and the actions it passed stay
 * readable through due() until the next call.
 */
#include "engine/input/InputScript.h"

#include "engine/input/InputSystem.h"

#include <algorithm>

InputScript::InputScript(std::vector<InputScriptAction> actions) : m_Actions(std::move(actions)) {}

// Queries on an unconnected slot read false whatever is pressed, so the pad must be plugged in
// before its first action.
void InputScript::Attach(InputSystem& input) const {
    const bool usesPad = std::any_of(m_Actions.begin(), m_Actions.end(), [](const InputScriptAction& a) {
        return a.kind == InputScriptAction::Kind::PadButton || a.kind == InputScriptAction::Kind::PadAxis;
    });
    if (usesPad) input.ConnectGamepad(Pad);
}

// With actions at 0, 0.5 and 2 s, a call at now = 0.6 applies two and returns 2; a second call at
// 0.6 returns 0. The loop stops at the first action still to come, which is why the list has to be
// sorted. Screenshot and Quit count too.
std::size_t InputScript::Advance(double now, InputSystem& input, const Vector2& windowPixels) {
    m_DueBegin = m_Next;
    while (m_Next < m_Actions.size() && m_Actions[m_Next].time <= now)
        Apply(m_Actions[m_Next++], input, windowPixels);
    return m_Next - m_DueBegin;
}

// In a 1280x720 window the point (0.25, 0.1) becomes pixel (320, 648).
void InputScript::Apply(const InputScriptAction& action, InputSystem& input, const Vector2& windowPixels) {
    using Kind = InputScriptAction::Kind;
    using Phase = InputScriptAction::Phase;
    // The input layer's pixels start at the bottom-left corner; the script's fractions at the top-left.
    const Vector2 pixels{action.point.x * windowPixels.x, (1.0f - action.point.y) * windowPixels.y};
    switch (action.kind) {
    case Kind::Key:
        if (action.phase == Phase::Down)
            input.PressKey(action.key);
        else
            input.ReleaseKey(action.key);
        break;
    case Kind::PadButton:
        if (action.phase == Phase::Down)
            input.PressGamepadButton(Pad, action.button);
        else
            input.ReleaseGamepadButton(Pad, action.button);
        break;
    case Kind::PadAxis:
        input.SetGamepadAxis(Pad, action.axis, action.value);
        break;
    case Kind::Mouse:
        // The position goes first, so that a press or release is handled where the pointer now is.
        // A Move changes the position only.
        input.SetMousePosition(pixels);
        if (action.phase == Phase::Down) input.PressMouseButton(0);
        if (action.phase == Phase::Up) input.ReleaseMouseButton(0);
        break;
    case Kind::Finger:
        if (action.phase == Phase::Down)
            input.TouchDown(FingerId, pixels);
        else if (action.phase == Phase::Up)
            input.TouchUp(FingerId, pixels);
        else
            input.TouchMove(FingerId, pixels);
        break;
    // Nothing to inject; the caller finds these through due().
    case Kind::Screenshot:
    case Kind::Quit:
        break;
    }
}
