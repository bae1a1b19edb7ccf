/*
 * Reads one named axis from its JSON object into an InputAxisSettings. FromJson asks the
 * FieldReader for each field in turn, with keys written as names and gamepad buttons as numbers,
 * which the two ReadValue overloads convert. Axis bindings are objects of their own and go through
 * Axes.
 */
#include "engine/input/InputAxisSettings.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Must stay in the order of GamepadAxis, because a name's position here is cast straight to the
// enum.
constexpr std::array<std::string_view, GamepadAxisCount> kAxisNames{"LeftX",  "LeftY",       "RightX",
                                                                    "RightY", "LeftTrigger", "RightTrigger"};

// A missing list gives no bindings, which is normal for plain buttons such as "Jump".
std::vector<GamepadAxisBinding> Axes(FieldReader& reader) {
    std::vector<GamepadAxisBinding> axes;
    if (!reader.Has("m_GamepadAxes")) return axes;
    for (FieldReader& entry : reader.Objects("m_GamepadAxes")) {
        std::string name;
        GamepadAxisBinding binding{GamepadAxis::LeftX, 1.0f};
        entry.Required("Axis", name);
        entry.Optional("Scale", binding.scale, Range::Between(-100, 100));
        entry.Finish();
        const auto* found = std::find(kAxisNames.begin(), kAxisNames.end(), name);
        if (found == kAxisNames.end()) entry.Fail("Axis", "no gamepad axis \"" + name + "\"");
        // "LeftTrigger" is found at index 4, which is GamepadAxis::LeftTrigger.
        binding.axis = static_cast<GamepadAxis>(found - kAxisNames.begin());
        axes.push_back(binding);
    }
    return axes;
}

} // namespace

void ReadValue(const FieldReader& reader, const nlohmann::json& value, const std::string& path,
               KeyCode& out) {
    std::string name;
    reader.Read(value, path, name);
    out = KeyCodeFromName(name);
    // KeyCode::None doubles as the "not found" result, so no name can bind it on purpose.
    if (out == KeyCode::None) reader.FailAt(path, "no key \"" + name + "\"");
}

void ReadValue(const FieldReader& reader, const nlohmann::json& value, const std::string& path,
               GamepadButton& out) {
    // Count is 15, so the accepted numbers are 0 to 14 and Count itself stays out.
    out = static_cast<GamepadButton>(reader.Integer(value, path, 0, GamepadButtonCount - 1));
}

// Only the name is required. Finish comes after every field has been asked for, so a new field
// must be read above it.
InputAxisSettings InputAxisSettings::FromJson(FieldReader reader) {
    InputAxisSettings s;
    reader.Required("m_Name", s.m_Name);
    reader.Optional("m_PositiveKeys", s.m_PositiveKeys);
    reader.Optional("m_NegativeKeys", s.m_NegativeKeys);
    reader.Optional("m_PositiveButtons", s.m_PositiveButtons);
    reader.Optional("m_NegativeButtons", s.m_NegativeButtons);
    s.m_GamepadAxes = Axes(reader);
    reader.Optional("m_Gravity", s.m_Gravity, Range::Between(0, 10000));
    reader.Optional("m_Sensitivity", s.m_Sensitivity, Range::Between(0, 10000));
    reader.Optional("m_Dead", s.m_Dead, Range::Between(0, 1));
    reader.Optional("m_Snap", s.m_Snap);
    reader.Finish();
    return s;
}
