#pragma once
// What game code reads: the current engine's input system through static calls. With no input system
// (headless, or an engine without one) every axis reads 0 and every button, key and touch reads none.
#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

#include <string_view>

class Input {
public:
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By name ("r", "escape", "f11"); an unknown name reads false and is logged as an error.
    static bool GetKeyDown(std::string_view keyName);
    static bool anyKey();
    static bool anyKeyDown();

    // Buttons of the first gamepad by the game's numbers (1 back, 2 camera, 3 reset, 7 pause).
    static bool GetJoystickButton(int button);
    static bool GetJoystickButtonDown(int button);
    static bool GetJoystickButtonUp(int button);

    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    static Touch GetTouch(int index);

    static Vector3 acceleration();
    static bool accelerometerSupported();
    static bool isMobile();
};
