/*
 * Builds an axis's settings from its JSON object. The helpers turn key names, button numbers and
 * gamepad axis names into typed bindings, logging and skipping entries they don't recognise so
 * that the remaining ones still load. Absent lists come out empty, and absent numbers and flags
 * keep the defaults of the settings object.
 */
#include "engine/input/InputAxisSettings.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

namespace {

// Must stay in the order of the GamepadAxis enum, because Axes casts the index of the matching
// name straight to the enum value.
constexpr std::array<std::string_view, GamepadAxisCount> kAxisNames{"LeftX",  "LeftY",       "RightX",
                                                                    "RightY", "LeftTrigger", "RightTrigger"};

void Problem(const std::string& axis, const std::string& what) {
    Log::Error("Input axis '" + axis + "': " + what);
}

// Keeps the order of the JSON list. An entry that is not a string makes get throw, unlike an
// unknown name, which is only logged.
std::vector<KeyCode> Keys(const nlohmann::json& json, const char* field, const std::string& axis) {
    std::vector<KeyCode> keys;
    if (!json.contains(field)) return keys;
    for (const auto& entry : json.at(field)) {
        const std::string name = entry.get<std::string>();
        const KeyCode key = KeyCodeFromName(name);
        if (key == KeyCode::None)
            Problem(axis, "unknown key '" + name + "'");
        else
            keys.push_back(key);
    }
    return keys;
}

// Valid numbers run from 0 to GamepadButtonCount - 1, which is 14; the check has to come before
// the cast, since the value later indexes a pad's button state.
std::vector<GamepadButton> Buttons(const nlohmann::json& json, const char* field, const std::string& axis) {
    std::vector<GamepadButton> buttons;
    if (!json.contains(field)) return buttons;
    for (const auto& entry : json.at(field)) {
        const int number = entry.get<int>();
        if (number < 0 || number >= GamepadButtonCount)
            Problem(axis, "no gamepad button " + std::to_string(number));
        else
            buttons.push_back(static_cast<GamepadButton>(number));
    }
    return buttons;
}

std::vector<GamepadAxisBinding> Axes(const nlohmann::json& json, const std::string& axis) {
    std::vector<GamepadAxisBinding> axes;
    if (!json.contains("m_GamepadAxes")) return axes;
    for (const auto& entry : json.at("m_GamepadAxes")) {
        const std::string name = entry.value("Axis", "");
        bool found = false;
        for (int i = 0; i < GamepadAxisCount; ++i) {
            if (kAxisNames[i] != name) continue;
            // Scale defaults to 1; a negative one reverses the axis.
            axes.push_back({static_cast<GamepadAxis>(i), entry.value("Scale", 1.0f)});
            found = true;
        }
        if (!found) Problem(axis, "unknown gamepad axis '" + name + "'");
    }
    return axes;
}

} // namespace

InputAxisSettings InputAxisSettings::FromJson(const nlohmann::json& json) {
    InputAxisSettings s;
    // Read first, because the helpers below put the name into their error messages.
    s.m_Name = json.value("m_Name", "");
    s.m_PositiveKeys = Keys(json, "m_PositiveKeys", s.m_Name);
    s.m_NegativeKeys = Keys(json, "m_NegativeKeys", s.m_Name);
    s.m_PositiveButtons = Buttons(json, "m_PositiveButtons", s.m_Name);
    s.m_NegativeButtons = Buttons(json, "m_NegativeButtons", s.m_Name);
    s.m_GamepadAxes = Axes(json, s.m_Name);
    s.m_Gravity = json.value("m_Gravity", s.m_Gravity);
    s.m_Sensitivity = json.value("m_Sensitivity", s.m_Sensitivity);
    s.m_Dead = json.value("m_Dead", s.m_Dead);
    s.m_Snap = json.value("m_Snap", s.m_Snap);
    return s;
}
