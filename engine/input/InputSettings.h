#pragma once
// The input settings: every named axis and button with its bindings, and the --mobile emulation.
// Default() is the conventional desktop binding (arrows and WASD, left stick and triggers, Space and
// gamepad A); a designer file with the same shape replaces it.
#include "engine/input/InputAxisSettings.h"
#include "engine/input/MobileEmulationSettings.h"

#include "engine/storage/FieldReader.h"

#include <string>
#include <vector>

class InputSettings {
public:
    // {"m_Axes": [...], "m_MobileEmulation": {...}}; missing parts keep the defaults.
    static InputSettings FromJson(FieldReader reader);
    // The file's settings, or the defaults with the problem logged as an error.
    static InputSettings Load(const std::string& path);
    static InputSettings Default();

    const std::vector<InputAxisSettings>& Axes() const { return m_Axes; }
    const MobileEmulationSettings& MobileEmulation() const { return m_MobileEmulation; }

private:
    std::vector<InputAxisSettings> m_Axes;     // in the order they are looked up
    MobileEmulationSettings m_MobileEmulation; // keys and speeds of the emulated tilt
};
