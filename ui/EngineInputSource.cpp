/*
 * Passes each query unchanged to the static input layer. It keeps no state, so an answer always
 * reflects the input layer at the moment of the call.
 */
#include "ui/EngineInputSource.h"

#include "engine/input/Input.h"

float EngineInputSource::GetAxis(std::string_view name) const {
    return Input::GetAxis(name);
}
bool EngineInputSource::GetButton(std::string_view name) const {
    return Input::GetButton(name);
}
bool EngineInputSource::GetKeyDown(std::string_view key) const {
    return Input::GetKeyDown(key);
}
bool EngineInputSource::GetJoystickButtonDown(int button) const {
    return Input::GetJoystickButtonDown(button);
}
