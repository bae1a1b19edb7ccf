/*
 * Forwards static queries to whichever input system is current at the moment of the call. No
 * pointer is kept between calls, so a query follows a change of the current system at once. With
 * none, the null check supplies a neutral answer such as 0, false or a default-constructed value.
 * The key lookup by name and the touch lookup by index also check their argument before
 * forwarding.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

#include <string>

namespace {
InputSystem* System() {
    return InputSystem::Current();
}
} // namespace

float Input::GetAxis(std::string_view name) {
    InputSystem* s = System();
    return s ? s->GetAxis(name) : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
    InputSystem* s = System();
    return s ? s->GetAxisRaw(name) : 0.0f;
}
bool Input::GetButton(std::string_view name) {
    InputSystem* s = System();
    return s && s->GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
    InputSystem* s = System();
    return s && s->GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    InputSystem* s = System();
    return s && s->GetButtonUp(name);
}

bool Input::GetKey(KeyCode key) {
    InputSystem* s = System();
    return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = System();
    return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    InputSystem* s = System();
    return s && s->GetKeyUp(key);
}
// The name is resolved before the input system is looked up, so an unknown one is logged even when
// there is no system. The error repeats on each call, once per frame if polled that way.
bool Input::GetKeyDown(std::string_view keyName) {
    const KeyCode key = KeyCodeFromName(keyName);
    if (key == KeyCode::None) {
        Log::Error("Unknown key name '" + std::string(keyName) + "'");
        return false;
    }
    return GetKeyDown(key);
}
bool Input::anyKey() {
    InputSystem* s = System();
    return s && s->anyKey();
}
bool Input::anyKeyDown() {
    InputSystem* s = System();
    return s && s->anyKeyDown();
}

bool Input::GetJoystickButton(int button) {
    InputSystem* s = System();
    return s && s->GetJoystickButton(button);
}
bool Input::GetJoystickButtonDown(int button) {
    InputSystem* s = System();
    return s && s->GetJoystickButtonDown(button);
}
bool Input::GetJoystickButtonUp(int button) {
    InputSystem* s = System();
    return s && s->GetJoystickButtonUp(button);
}

Vector2 Input::mousePosition() {
    InputSystem* s = System();
    return s ? s->mousePosition() : Vector2();
}
bool Input::GetMouseButton(int button) {
    InputSystem* s = System();
    return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    InputSystem* s = System();
    return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    InputSystem* s = System();
    return s && s->GetMouseButtonUp(button);
}

int Input::touchCount() {
    InputSystem* s = System();
    return s ? s->touchCount() : 0;
}
// The range is checked here, so a stale index gives an empty Touch: with 2 touches, indices 0 and
// 1 are forwarded and 2 is not.
Touch Input::GetTouch(int index) {
    InputSystem* s = System();
    if (!s || index < 0 || index >= s->touchCount()) return Touch{};
    return s->GetTouch(index);
}

Vector3 Input::acceleration() {
    InputSystem* s = System();
    return s ? s->acceleration() : Vector3();
}
bool Input::accelerometerSupported() {
    InputSystem* s = System();
    return s && s->accelerometerSupported();
}
// On Android the answer is fixed at build time and holds without an input system; elsewhere the
// system decides, and none means false.
bool Input::isMobile() {
    InputSystem* s = System();
#if defined(__ANDROID__)
    return true;
#else
    return s && s->isMobile();
#endif
}
