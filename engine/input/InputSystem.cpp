/*
 * Collects device events in m_Devices and turns them into one steady state per frame for the
 * queries to read. Events come from the SDL backend or are injected by callers, and both use the
 * same methods. PollFrame then latches the devices and updates the emulation and the named axes
 * from them. Under emulation, mouse events are also passed on to it and real accelerometer data is
 * dropped.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/SdlInputBackend.h"

#include <algorithm>

InputSystem::InputSystem(InputSettings settings, InputOptions options) {
    m_Axes.reserve(settings.Axes().size());
    for (const InputAxisSettings& axis : settings.Axes())
        m_Axes.emplace_back(axis);
    if (options.mobileEmulation) {
        m_Emulation = std::make_unique<MobileEmulation>(settings.MobileEmulation());
        // Set directly, because SetAccelerometerSupported ignores calls once m_Emulation exists.
        m_Devices.accelerometer = true;
    }
    if (options.useSdl) m_Sdl = SdlInputBackend::Start(options.controllerMappings);
}

// Defined here because the header only forward-declares SdlInputBackend, and unique_ptr needs the
// complete type to delete it.
InputSystem::~InputSystem() = default;

InputSystem* InputSystem::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    // The cast gives null both when the engine has no input hook and when its hook is of another
    // type.
    return dynamic_cast<InputSystem*>(Engine::Current().input());
}

void InputSystem::Poll() {
    // Unscaled time keeps axis smoothing independent of the game's time scale. Without an engine
    // the devices are still latched, with a step of 0 s.
    PollFrame(Engine::HasCurrent() ? Engine::Current().time().unscaledDeltaTime() : 0.0f);
}

// The order matters: pumping first lets events that are already waiting count in this frame, and
// the axes come last because they read the latched, emulated state. Call it once per frame; a
// second call would replace this frame's scroll and text with whatever arrived in between, usually
// nothing.
void InputSystem::PollFrame(float seconds) {
    if (m_Sdl) m_Sdl->Pump(*this);
    m_Devices.Latch();
    if (m_Emulation) m_Emulation->Update(m_Devices, seconds);
    for (InputAxis& axis : m_Axes)
        axis.Update(m_Devices, seconds);
}

// Names must match exactly, and the first of two axes with the same name wins. The pointer stays
// valid because m_Axes is filled only in the constructor.
const InputAxis* InputSystem::FindAxis(std::string_view name) const {
    for (const InputAxis& axis : m_Axes)
        if (axis.settings().Name() == name) return &axis;
    if (std::find(m_UnknownNames.begin(), m_UnknownNames.end(), name) == m_UnknownNames.end()) {
        m_UnknownNames.emplace_back(name);
        Log::Error("Input axis '" + std::string(name) + "' is not set up");
    }
    return nullptr;
}

float InputSystem::GetAxis(std::string_view name) const {
    const InputAxis* axis = FindAxis(name);
    return axis ? axis->value() : 0.0f;
}
float InputSystem::GetAxisRaw(std::string_view name) const {
    const InputAxis* axis = FindAxis(name);
    return axis ? axis->rawValue() : 0.0f;
}
bool InputSystem::GetButton(std::string_view name) const {
    const InputAxis* axis = FindAxis(name);
    return axis && axis->held();
}
bool InputSystem::GetButtonDown(std::string_view name) const {
    const InputAxis* axis = FindAxis(name);
    return axis && axis->down();
}
bool InputSystem::GetButtonUp(std::string_view name) const {
    const InputAxis* axis = FindAxis(name);
    return axis && axis->up();
}

bool InputSystem::GetJoystickButton(int button, int pad) const {
    // The connection check also checks the range, so it must come first: pad 4 gives false before
    // gamepads[4] is touched.
    return gamepadConnected(pad) && m_Devices.gamepads[pad].buttons.Held(button);
}
bool InputSystem::GetJoystickButtonDown(int button, int pad) const {
    return gamepadConnected(pad) && m_Devices.gamepads[pad].buttons.Down(button);
}
bool InputSystem::GetJoystickButtonUp(int button, int pad) const {
    return gamepadConnected(pad) && m_Devices.gamepads[pad].buttons.Up(button);
}
bool InputSystem::gamepadConnected(int pad) const {
    return pad >= 0 && pad < MaxGamepads && m_Devices.gamepads[pad].connected;
}

bool InputSystem::isMobile() const {
#if defined(__ANDROID__)
    return true;
#else
    return m_Emulation != nullptr;
#endif
}

// Null for a slot outside 0 to 3, which makes the event methods below ignore it. It does not ask
// whether the pad is connected.
Gamepad* InputSystem::Pad(int pad) {
    return pad >= 0 && pad < MaxGamepads ? &m_Devices.gamepads[pad] : nullptr;
}

void InputSystem::ConnectGamepad(int pad) {
    if (Gamepad* p = Pad(pad)) p->connected = true;
}

void InputSystem::DisconnectGamepad(int pad) {
    if (Gamepad* p = Pad(pad)) {
        // Held buttons read as released in the next frame; the axes rest.
        p->buttons.ReleaseAll();
        p->axes.fill(0);
        p->connected = false;
    }
}

void InputSystem::PressGamepadButton(int pad, GamepadButton button) {
    if (Gamepad* p = Pad(pad)) p->buttons.Press(static_cast<int>(button));
}
void InputSystem::ReleaseGamepadButton(int pad, GamepadButton button) {
    if (Gamepad* p = Pad(pad)) p->buttons.Release(static_cast<int>(button));
}
void InputSystem::SetGamepadAxis(int pad, GamepadAxis axis, float value) {
    // Axes are not latched: the value is stored at once as given, and the last one set before a
    // poll is what the named axes see.
    if (Gamepad* p = Pad(pad)) p->axes[static_cast<int>(axis)] = value;
}

void InputSystem::SetMousePosition(const Vector2& pixels) {
    // Stored before the emulation is told, since it is handed m_Devices and not the position.
    m_Devices.mousePosition = pixels;
    if (m_Emulation) m_Emulation->OnMouseMoved(m_Devices);
}
void InputSystem::PressMouseButton(int button) {
    m_Devices.mouseButtons.Press(button);
    if (m_Emulation) m_Emulation->OnMouseButton(m_Devices, button, true);
}
void InputSystem::ReleaseMouseButton(int button) {
    m_Devices.mouseButtons.Release(button);
    if (m_Emulation) m_Emulation->OnMouseButton(m_Devices, button, false);
}

void InputSystem::SetAcceleration(const Vector3& g) {
    // Dropped, not kept for later, so a sensor cannot overwrite the emulated tilt.
    if (!m_Emulation) m_Devices.acceleration = g;
}
void InputSystem::SetAccelerometerSupported(bool supported) {
    if (!m_Emulation) m_Devices.accelerometer = supported;
}
