#pragma once
// Feeds SDL's events into the input system: keyboard, mouse, fingers, hot-plugged game controllers
// (through SDL's game-controller database, plus an optional mappings file) and the accelerometer.
// It starts SDL's event, controller and sensor parts itself and never touches the window, so it works
// with whatever window exists (and with none).
#include <SDL.h>

#include <array>
#include <memory>
#include <string>

class InputSystem;

class SdlInputBackend {
public:
    // Null (with a warning) when SDL's event system cannot start.
    static std::unique_ptr<SdlInputBackend> Start(const std::string& controllerMappings);
    ~SdlInputBackend();
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // Takes every pending SDL event and hands what input cares about to `input`.
    void Pump(InputSystem& input);

private:
    SdlInputBackend() = default;
    void OpenAccelerometer(InputSystem& input);
    void AddController(InputSystem& input, int deviceIndex);
    void RemoveController(InputSystem& input, SDL_JoystickID id);
    int SlotOf(SDL_JoystickID id) const;

    Uint32 m_Subsystems = 0; // the SDL parts this backend started
    std::array<SDL_GameController*, 4> m_Controllers{};
    std::array<SDL_JoystickID, 4> m_ControllerIds{};
    SDL_Sensor* m_Accelerometer = nullptr;
    bool m_SensorsChecked = false;
};
