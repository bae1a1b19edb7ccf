/*
 * Turns SDL's queued events into calls on an InputSystem. Start brings up the SDL subsystems and
 * is the only way to get a backend; after that, repeated Pump calls drain the queue and translate
 * keys, buttons, axes and coordinates through the file-local helpers. A controller lives in a slot
 * whose index is the pad number the InputSystem sees, while SDL's events name it by instance id,
 * so SlotOf links the two. The destructor closes the opened devices and then quits the subsystems
 * that did start.
 */
#include "engine/input/SdlInputBackend.h"

#include "engine/core/Log.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"

#include <string>

namespace {

// The header sizes the controller arrays with a literal 4, while the loops here run to
// MaxGamepads. A larger constant would index past the arrays, so the build stops instead.
static_assert(MaxGamepads == 4, "the controller tables hold MaxGamepads entries");

// The largest positive Sint16. The negative side reaches one further, to -32768, which SetAxis
// clamps.
constexpr float kAxisRange = 32767.0f;

// Letters, digits and function keys are mapped by offset, so KeyCode must keep each of those runs
// contiguous and in order: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2. A key without a
// counterpart gives None, which Pump passes on like any other code.
KeyCode ToKeyCode(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    switch (sym) {
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    // Keypad Enter shares a code with the main Return key, so the game cannot tell them apart.
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

// SDL's controller buttons onto the game's numbers; Count for buttons the game does not use.
GamepadButton ToGamepadButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::DPadRight;
    default:
        return GamepadButton::Count;
    }
}

// SDL's sticks read +Y downwards; the game's read +Y pushed forward.
void SetAxis(InputSystem& input, int pad, Uint8 axis, Sint16 raw) {
    // A raw 16384 gives about 0.5. A raw -32768 would give slightly less than -1, and more than 1
    // once a Y axis is negated, so the value is clamped first. SDL's triggers run from 0 to 32767
    // and so arrive as 0 to 1.
    const float v = Mathf::Clamp(static_cast<float>(raw) / kAxisRange, -1.0f, 1.0f);
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        input.SetGamepadAxis(pad, GamepadAxis::LeftX, v);
        break;
    case SDL_CONTROLLER_AXIS_LEFTY:
        input.SetGamepadAxis(pad, GamepadAxis::LeftY, -v);
        break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        input.SetGamepadAxis(pad, GamepadAxis::RightX, v);
        break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        input.SetGamepadAxis(pad, GamepadAxis::RightY, -v);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        input.SetGamepadAxis(pad, GamepadAxis::LeftTrigger, v);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        input.SetGamepadAxis(pad, GamepadAxis::RightTrigger, v);
        break;
    default:
        break;
    }
}

// Window coordinates (origin top-left) to drawable pixels with the origin bottom-left.
Vector2 ToPixels(Uint32 windowId, float x, float y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    // No window has this id, for example because it closed after the event was queued: the point
    // is returned neither scaled nor flipped.
    if (!window) return {x, y};
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // The two sizes differ on high-density displays. For an 800x600 window with 1600x1200 pixels
    // both scales are 2, and the point (100, 50) becomes (200, 1100). A zero size falls back to
    // scale 1, which avoids dividing by zero.
    const float sx = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f;
    return {x * sx, static_cast<float>(ph) - y * sy};
}

// Fingers come normalised 0..1 over the window, origin top-left.
Vector2 FingerPixels(const SDL_TouchFingerEvent& finger) {
    SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
    int pw = 0, ph = 0;
    if (window) SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // Over 1000x500 pixels a finger at (0.25, 0.2) lands on (250, 400). Without a window both
    // sizes are still 0 and the result is (0, 0).
    return {finger.x * static_cast<float>(pw), (1 - finger.y) * static_cast<float>(ph)};
}

// SDL's finger ids are 64 bits wide. Keeping the low 31 bits gives a non-negative int, and the
// same finger gets the same number in its down, move and up events.
int FingerId(SDL_FingerID id) {
    return static_cast<int>(id & 0x7fffffff);
}

} // namespace

std::unique_ptr<SdlInputBackend> SdlInputBackend::Start(const std::string& controllerMappings) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<SdlInputBackend> backend(new SdlInputBackend());
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("Input events could not start: ") + SDL_GetError());
        return nullptr;
    }
    // Records only what really started, so the destructor gives back exactly those subsystems. SDL
    // counts the starts of each one, so other users in the process keep theirs. On the early
    // return above the mask is still 0 and nothing is quit.
    backend->m_Subsystems = SDL_INIT_EVENTS;
    // Controllers and sensors are extras: without them the keyboard and mouse still work.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        backend->m_Subsystems |= SDL_INIT_GAMECONTROLLER;
    else
        Log::Warning(std::string("Gamepads are not available: ") + SDL_GetError());
    // A failure here is not logged; the missing bit makes OpenAccelerometer give up later.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) backend->m_Subsystems |= SDL_INIT_SENSOR;
    // The mappings are loaded before the first Pump can open a pad. An empty path skips this step,
    // and a file that cannot be read costs only a warning.
    if (!controllerMappings.empty() && SDL_GameControllerAddMappingsFromFile(controllerMappings.c_str()) < 0)
        Log::Warning("Gamepad mappings " + controllerMappings + " could not be read: " + SDL_GetError());
    // SDL counts instance ids from 0, so the array's zero fill would look like a real pad; -1
    // marks a slot as empty.
    backend->m_ControllerIds.fill(-1);
    return backend;
}

// Devices are closed while their subsystems are still running, because the closing calls belong to
// those subsystems. The null and zero checks cover a backend that Start gave up on halfway.
SdlInputBackend::~SdlInputBackend() {
    for (SDL_GameController* controller : m_Controllers)
        if (controller) SDL_GameControllerClose(controller);
    if (m_Accelerometer) SDL_SensorClose(m_Accelerometer);
    if (m_Subsystems) SDL_QuitSubSystem(m_Subsystems);
}

void SdlInputBackend::OpenAccelerometer(InputSystem& input) {
    // Set before any return, so the sensors are searched once, in the first Pump, even when none
    // is found.
    m_SensorsChecked = true;
    if (!(m_Subsystems & SDL_INIT_SENSOR)) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        m_Accelerometer = SDL_SensorOpen(i);
        // If an accelerometer cannot be opened, the loop goes on to the next one. Support is
        // announced only once a sensor is really open.
        if (m_Accelerometer) {
            input.SetAccelerometerSupported(true);
            return;
        }
    }
}

// Gives -1 for a pad without a slot, such as one plugged in while all slots were taken; callers
// drop its events.
int SdlInputBackend::SlotOf(SDL_JoystickID id) const {
    for (int slot = 0; slot < MaxGamepads; ++slot)
        if (m_Controllers[slot] && m_ControllerIds[slot] == id) return slot;
    return -1;
}

void SdlInputBackend::AddController(InputSystem& input, int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("Gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (SlotOf(id) >= 0) { // already open: SDL announces present pads again at start
        // SDL counts the opens of a device, so this close only gives back the extra one from above
        // and the pointer kept in the slot stays valid.
        SDL_GameControllerClose(controller);
        return;
    }
    // The lowest free slot is taken. With pads in 0 and 1, unplugging the first and plugging in
    // another puts the new one in 0, while the pad in 1 keeps its number.
    for (int slot = 0; slot < MaxGamepads; ++slot) {
        if (m_Controllers[slot]) continue;
        m_Controllers[slot] = controller;
        m_ControllerIds[slot] = id;
        input.ConnectGamepad(slot);
        // SDL may return null for the name, which must not reach std::string.
        const char* name = SDL_GameControllerName(controller);
        Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
        return;
    }
    SDL_GameControllerClose(controller); // more pads than the game follows
}

void SdlInputBackend::RemoveController(InputSystem& input, SDL_JoystickID id) {
    const int slot = SlotOf(id);
    if (slot < 0) return;
    SDL_GameControllerClose(m_Controllers[slot]);
    // The null pointer is what marks the slot as free for AddController.
    m_Controllers[slot] = nullptr;
    m_ControllerIds[slot] = -1;
    input.DisconnectGamepad(slot);
    Log::Info("Gamepad disconnected");
}

void SdlInputBackend::Pump(InputSystem& input) {
    if (!m_SensorsChecked) OpenAccelerometer(input);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_KEYDOWN:
            // SDL repeats key-down events while a key is held; only the first counts as a press.
            // Text input below is not filtered, so a held key can still type repeatedly.
            if (!event.key.repeat) input.PressKey(ToKeyCode(event.key.keysym.sym));
            break;
        case SDL_KEYUP:
            input.ReleaseKey(ToKeyCode(event.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            input.TypeText(event.text.text);
            break;
        case SDL_MOUSEWHEEL:
            // SDL also turns touches into mouse events under this id, and taking them would count
            // a finger twice. With a flipped direction the sign is reversed, so the game gets the
            // same sign either way.
            if (event.wheel.which != SDL_TOUCH_MOUSEID)
                input.ScrollMouse(static_cast<float>(
                    event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y));
            break;
        case SDL_WINDOWEVENT:
            // Keys released while another window had focus never arrive here.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAllKeys();
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.SetMousePosition(ToPixels(event.motion.windowID, static_cast<float>(event.motion.x),
                                                static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break; // a finger already reported itself
            // SDL numbers left, middle, right as 1, 2, 3, whereas the game uses 0 for left, 1 for
            // right and 2 for middle. Extra buttons become -1 and are dropped.
            const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                               : event.button.button == SDL_BUTTON_RIGHT  ? 1
                               : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
            if (button < 0) break;
            // The position goes in before the press or release, so the button acts at the point of
            // the click even if no motion event came first.
            input.SetMousePosition(ToPixels(event.button.windowID, static_cast<float>(event.button.x),
                                            static_cast<float>(event.button.y)));
            if (event.type == SDL_MOUSEBUTTONDOWN)
                input.PressMouseButton(button);
            else
                input.ReleaseMouseButton(button);
            break;
        }
        case SDL_FINGERDOWN:
            input.TouchDown(FingerId(event.tfinger.fingerId), FingerPixels(event.tfinger));
            break;
        case SDL_FINGERMOTION:
            input.TouchMove(FingerId(event.tfinger.fingerId), FingerPixels(event.tfinger));
            break;
        case SDL_FINGERUP:
            input.TouchUp(FingerId(event.tfinger.fingerId), FingerPixels(event.tfinger));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index, but for the removal below it is an
            // instance id, so the two methods take different arguments.
            AddController(input, event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            RemoveController(input, event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int slot = SlotOf(event.cbutton.which);
            const GamepadButton button = ToGamepadButton(event.cbutton.button);
            if (slot < 0 || button == GamepadButton::Count) break;
            if (event.type == SDL_CONTROLLERBUTTONDOWN)
                input.PressGamepadButton(slot, button);
            else
                input.ReleaseGamepadButton(slot, button);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int slot = SlotOf(event.caxis.which);
            if (slot >= 0) SetAxis(input, slot, event.caxis.axis, event.caxis.value);
            break;
        }
        // A device lying still with its screen up reports about (0, 0, 9.81) and the game gets
        // about (0, 0, -1).
        case SDL_SENSORUPDATE:
            // Sensors report the reaction to gravity in m/s²; the game reads g with -1 along gravity.
            if (m_Accelerometer && event.sensor.which == SDL_SensorGetInstanceID(m_Accelerometer))
                input.SetAcceleration(
                    Vector3(-event.sensor.data[0], -event.sensor.data[1], -event.sensor.data[2]) *
                    (1.0f / SDL_STANDARD_GRAVITY));
            break;
        default:
            break;
        }
    }
}
