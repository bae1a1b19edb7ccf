#pragma once
// Gamepad buttons and axes as the game numbers them. The face buttons follow the common controller
// layout: 0 A (confirm, also "Jump" and "Submit"), 1 B (back), 2 X (camera), 3 Y (reset); 7 Start
// (pause). SdlInputBackend maps SDL's game-controller buttons onto these numbers.
#include <cstdint>

enum class GamepadButton : std::uint8_t {
    A = 0, // south face button
    B = 1, // east face button: back
    X = 2, // west face button: camera
    Y = 3, // north face button: reset
    LeftShoulder = 4,
    RightShoulder = 5,
    Back = 6,      // the small left centre button ("select")
    Start = 7,     // the small right centre button: pause
    LeftStick = 8, // stick pressed in
    RightStick = 9,
    Guide = 10,
    DPadUp = 11,
    DPadDown = 12,
    DPadLeft = 13,
    DPadRight = 14,
    Count
};
inline constexpr int GamepadButtonCount = static_cast<int>(GamepadButton::Count);

// Sticks read -1..1 with +Y up (pushed forward); triggers read 0..1.
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
inline constexpr int GamepadAxisCount = static_cast<int>(GamepadAxis::Count);

// Gamepads the input layer follows at once; the first connected one is "the first joystick".
inline constexpr int MaxGamepads = 4;
