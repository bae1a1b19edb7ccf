#pragma once
// Timed input replayed through the input system, the way a person's devices would give it: keys, the
// buttons and axes of a virtual gamepad, the mouse and a finger at positions given as fractions of the
// window. Actions are applied at frame boundaries, when the script's clock reaches their time; actions
// that are not input (a screenshot, quitting) are handed back to the caller, which owns them.
#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <string>
#include <vector>

class InputSystem;

struct InputScriptAction {
    enum class Kind { Key, PadButton, PadAxis, Mouse, Finger, Screenshot, Quit };
    enum class Phase { Down, Up, Move };

    double time = 0; // s of the script's clock
    int line = 0;    // line of the script file, for messages
    Kind kind = Kind::Quit;
    Phase phase = Phase::Down;
    KeyCode key = KeyCode::None;
    GamepadButton button = GamepadButton::A;
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0;  // axis value: sticks -1..1 (+Y pushed forward), triggers 0..1
    Vector2 point;    // mouse or finger: 0..1 across the window from its top-left corner
    std::string file; // screenshot path
};

class InputScript {
public:
    // The virtual gamepad's slot.
    static constexpr int Pad = 0;
    static constexpr int FingerId = 0;

    // `actions` in time order.
    explicit InputScript(std::vector<InputScriptAction> actions);

    // Plugs in the virtual gamepad when the script uses one.
    void Attach(InputSystem& input) const;
    // Applies the input actions due at `now` to `input` (positions scaled to `windowPixels`) and returns
    // how many actions are due in all; the caller then reads them with due(i) for screenshots and quit.
    std::size_t Advance(double now, InputSystem& input, const Vector2& windowPixels);
    const InputScriptAction& due(std::size_t i) const { return m_Actions[m_DueBegin + i]; }
    // Every action has been applied.
    bool finished() const { return m_Next == m_Actions.size(); }

private:
    static void Apply(const InputScriptAction& action, InputSystem& input, const Vector2& windowPixels);

    std::vector<InputScriptAction> m_Actions;
    std::size_t m_Next = 0;     // first action not yet applied
    std::size_t m_DueBegin = 0; // first action of the last Advance
};
