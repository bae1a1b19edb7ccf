#pragma once
// One named axis or button of the input settings: which keys, gamepad buttons and gamepad axes feed it
// and how the keyboard value is smoothed. Buttons ("Jump") are axes with only positive bindings.
#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"

#include "engine/storage/FieldReader.h"

#include <string>
#include <vector>

struct GamepadAxisBinding {
    GamepadAxis axis = GamepadAxis::LeftX;
    float scale = 1; // -1 reads the axis the other way round
};

class InputAxisSettings {
public:
    // Fields missing from the JSON keep their defaults; unknown key, button or axis names are logged as
    // errors and left out.
    static InputAxisSettings FromJson(FieldReader reader);

    const std::string& Name() const { return m_Name; }
    const std::vector<KeyCode>& PositiveKeys() const { return m_PositiveKeys; }
    const std::vector<KeyCode>& NegativeKeys() const { return m_NegativeKeys; }
    const std::vector<GamepadButton>& PositiveButtons() const { return m_PositiveButtons; }
    const std::vector<GamepadButton>& NegativeButtons() const { return m_NegativeButtons; }
    const std::vector<GamepadAxisBinding>& GamepadAxes() const { return m_GamepadAxes; }
    float Gravity() const { return m_Gravity; }
    float Sensitivity() const { return m_Sensitivity; }
    float Dead() const { return m_Dead; }
    bool Snap() const { return m_Snap; }

private:
    std::string m_Name;                            // what the game asks for, e.g. "Horizontal"
    std::vector<KeyCode> m_PositiveKeys;           // keys that push the value to +1
    std::vector<KeyCode> m_NegativeKeys;           // keys that push the value to -1
    std::vector<GamepadButton> m_PositiveButtons;  // gamepad buttons that push to +1
    std::vector<GamepadButton> m_NegativeButtons;  // gamepad buttons that push to -1
    std::vector<GamepadAxisBinding> m_GamepadAxes; // sticks and triggers, read without smoothing
    float m_Gravity = 3;     // speed at which a released key's value falls back to 0, units/s
    float m_Sensitivity = 3; // speed at which a held key's value moves to ±1, units/s
    float m_Dead = 0.19f;    // stick and trigger travel read as 0, 0..1
    bool m_Snap = true;      // pressing the opposite key jumps through 0 at once
};

// Keys by name ("left", "a", "space"), gamepad buttons by number.
void ReadValue(const FieldReader& reader, const nlohmann::json& value, const std::string& path, KeyCode& out);
void ReadValue(const FieldReader& reader, const nlohmann::json& value, const std::string& path,
               GamepadButton& out);
