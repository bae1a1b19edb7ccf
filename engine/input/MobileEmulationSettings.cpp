/*
 * Reads the emulation's keys and speeds from JSON on top of the defaults in the header, field by
 * field.
 */
#include "engine/input/MobileEmulationSettings.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

void ReadKeys(const nlohmann::json& json, const char* field, std::vector<KeyCode>& keys) {
    if (!json.contains(field)) return;
    // A field that is present replaces the default keys instead of adding to them, so an empty
    // array leaves that list without keys.
    keys.clear();
    for (const auto& entry : json.at(field)) {
        // An entry that is not a string throws here, and InputSettings::Load then falls back to
        // the default settings.
        const std::string name = entry.get<std::string>();
        const KeyCode key = KeyCodeFromName(name);
        if (key == KeyCode::None)
            Log::Error("Mobile emulation: unknown key '" + name + "'");
        else
            keys.push_back(key);
    }
}

} // namespace

MobileEmulationSettings MobileEmulationSettings::FromJson(const nlohmann::json& json) {
    MobileEmulationSettings s;
    ReadKeys(json, "m_TiltLeftKeys", s.m_TiltLeftKeys);
    ReadKeys(json, "m_TiltRightKeys", s.m_TiltRightKeys);
    ReadKeys(json, "m_ModifiedTiltLeftKeys", s.m_ModifiedTiltLeftKeys);
    ReadKeys(json, "m_ModifiedTiltRightKeys", s.m_ModifiedTiltRightKeys);
    ReadKeys(json, "m_TiltModifiers", s.m_TiltModifiers);
    // value() returns the second argument, the current default, when the field is missing.
    s.m_MaxTilt = json.value("m_MaxTilt", s.m_MaxTilt);
    s.m_TiltSpeed = json.value("m_TiltSpeed", s.m_TiltSpeed);
    s.m_ReturnSpeed = json.value("m_ReturnSpeed", s.m_ReturnSpeed);
    return s;
}
