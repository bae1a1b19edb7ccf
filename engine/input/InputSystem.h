#pragma once
// The input layer: device state, the named axes and buttons, and the --mobile emulation. The engine
// polls it first thing each frame. With SDL it reads every SDL event (it is the one caller of
// SDL_PollEvent; the window only watches them); without SDL it sees only what is injected, which is
// how tests and the headless runner drive it. No input system at all (headless) reads as no input.
//
// Injected events, like device events, take effect at the next poll. Mouse and touch positions are
// pixels with the origin at the bottom-left corner and +y up.
#include "engine/core/EngineHooks.h"
#include "engine/input/InputAxis.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSettings.h"
#include "engine/input/MobileEmulation.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SdlInputBackend;

struct InputOptions {
    bool useSdl = false;            // read the keyboard, mouse, touches, gamepads and sensors through SDL
    bool mobileEmulation = false;   // --mobile: the mouse is a finger and keys tilt the device
    std::string controllerMappings; // optional file of extra SDL game-controller mappings
};

class InputSystem final : public IInputHook {
public:
    explicit InputSystem(InputSettings settings = InputSettings::Default(), InputOptions options = {});
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The input system of the current engine, or null when there is none (headless).
    static InputSystem* Current();

    // Engine hook: PollFrame with the engine's real frame time.
    void Poll() override;
    // Reads pending device events, latches this frame's state and updates the axes.
    void PollFrame(float seconds);

    // Named axes and buttons. An unknown name reads 0 / false and is logged once as an error.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    bool GetKey(KeyCode key) const { return m_Devices.keyboard.Held(static_cast<int>(key)); }
    bool GetKeyDown(KeyCode key) const { return m_Devices.keyboard.Down(static_cast<int>(key)); }
    bool GetKeyUp(KeyCode key) const { return m_Devices.keyboard.Up(static_cast<int>(key)); }
    // Any key or mouse button held / went down this frame.
    bool anyKey() const { return m_Devices.keyboard.AnyHeld() || m_Devices.mouseButtons.AnyHeld(); }
    bool anyKeyDown() const { return m_Devices.keyboard.AnyDown() || m_Devices.mouseButtons.AnyDown(); }

    // Gamepad buttons by the game's numbers (GamepadButton); `pad` 0 is the first joystick.
    bool GetJoystickButton(int button, int pad = 0) const;
    bool GetJoystickButtonDown(int button, int pad = 0) const;
    bool GetJoystickButtonUp(int button, int pad = 0) const;
    bool gamepadConnected(int pad = 0) const;

    Vector2 mousePosition() const { return m_Devices.mousePosition; }
    bool GetMouseButton(int button) const { return m_Devices.mouseButtons.Held(button); }
    bool GetMouseButtonDown(int button) const { return m_Devices.mouseButtons.Down(button); }
    bool GetMouseButtonUp(int button) const { return m_Devices.mouseButtons.Up(button); }

    // Mouse wheel notches this frame (+ away from the user) and the text typed this frame (UTF-8).
    float mouseScrollDelta() const { return m_Devices.scroll; }
    const std::string& inputString() const { return m_Devices.text; }

    int touchCount() const { return m_Devices.touches.touchCount(); }
    const Touch& GetTouch(int index) const { return m_Devices.touches.GetTouch(index); }

    Vector3 acceleration() const { return m_Devices.acceleration; }
    bool accelerometerSupported() const { return m_Devices.accelerometer; }
    // Running as a phone: built for one, or emulating one.
    bool isMobile() const;
    bool mobileEmulation() const { return m_Emulation != nullptr; }

    // Device events, from SDL or injected.
    void PressKey(KeyCode key) {
        if (key != KeyCode::None) m_Devices.keyboard.Press(static_cast<int>(key));
    }
    void ReleaseKey(KeyCode key) { m_Devices.keyboard.Release(static_cast<int>(key)); }
    void ReleaseAllKeys() { m_Devices.keyboard.ReleaseAll(); }
    void ConnectGamepad(int pad);
    void DisconnectGamepad(int pad);
    void PressGamepadButton(int pad, GamepadButton button);
    void ReleaseGamepadButton(int pad, GamepadButton button);
    // Sticks -1..1 (+Y pushed forward), triggers 0..1.
    void SetGamepadAxis(int pad, GamepadAxis axis, float value);
    void SetMousePosition(const Vector2& pixels);
    void ScrollMouse(float notches) { m_Devices.pendingScroll += notches; }
    void TypeText(std::string_view utf8) { m_Devices.pendingText.append(utf8); }
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    void TouchDown(int fingerId, const Vector2& pixels) { m_Devices.touches.Down(fingerId, pixels); }
    void TouchMove(int fingerId, const Vector2& pixels) { m_Devices.touches.Move(fingerId, pixels); }
    void TouchUp(int fingerId, const Vector2& pixels) { m_Devices.touches.Up(fingerId, pixels); }
    // A real sensor; ignored while the emulation owns the tilt. g.
    void SetAcceleration(const Vector3& g);
    void SetAccelerometerSupported(bool supported);

private:
    const InputAxis* FindAxis(std::string_view name) const;
    Gamepad* Pad(int pad);

    InputDevices m_Devices;
    std::vector<InputAxis> m_Axes;
    std::unique_ptr<MobileEmulation> m_Emulation;    // set under --mobile
    std::unique_ptr<SdlInputBackend> m_Sdl;          // set when SDL feeds the devices
    mutable std::vector<std::string> m_UnknownNames; // names already reported, so the log is not flooded
};
