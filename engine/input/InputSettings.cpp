/*
 * Builds the input settings from JSON, either a designer's file or the built-in text. Both go
 * through FromJson, so they share one format, and Load falls back to the built-in set when the
 * file yields no settings.
 */
#include "engine/input/InputSettings.h"

#include "engine/storage/AssetFile.h"

namespace {

// Stick Y reads +1 pushed forward; the right trigger accelerates, the left one brakes.
constexpr const char* kDefaultSettings = R"({
  "m_Axes": [
    {"m_Name": "Horizontal", "m_PositiveKeys": ["right", "d"], "m_NegativeKeys": ["left", "a"],
     "m_PositiveButtons": [14], "m_NegativeButtons": [13],
     "m_GamepadAxes": [{"Axis": "LeftX", "Scale": 1}],
     "m_Gravity": 3, "m_Sensitivity": 3, "m_Dead": 0.19, "m_Snap": true},
    {"m_Name": "Vertical", "m_PositiveKeys": ["up", "w"], "m_NegativeKeys": ["down", "s"],
     "m_PositiveButtons": [11], "m_NegativeButtons": [12],
     "m_GamepadAxes": [{"Axis": "LeftY", "Scale": 1}, {"Axis": "RightTrigger", "Scale": 1},
                       {"Axis": "LeftTrigger", "Scale": -1}],
     "m_Gravity": 3, "m_Sensitivity": 3, "m_Dead": 0.19, "m_Snap": true},
    {"m_Name": "Submit", "m_PositiveKeys": ["return", "space"], "m_PositiveButtons": [0],
     "m_Gravity": 1000, "m_Sensitivity": 1000, "m_Dead": 0.001, "m_Snap": false},
    {"m_Name": "Jump", "m_PositiveKeys": ["space"], "m_PositiveButtons": [0],
     "m_Gravity": 1000, "m_Sensitivity": 1000, "m_Dead": 0.001, "m_Snap": false}
  ]
})";

} // namespace

// Starts from an empty axis list, so a file's axes replace the built-in ones instead of adding to
// them: a file that lists only "Horizontal" leaves "Jump" unknown.
InputSettings InputSettings::FromJson(FieldReader reader) {
    InputSettings settings;
    if (reader.Has("m_Axes"))
        for (FieldReader& axis : reader.Objects("m_Axes"))
            settings.m_Axes.push_back(InputAxisSettings::FromJson(axis));
    if (reader.Has("m_MobileEmulation"))
        settings.m_MobileEmulation = MobileEmulationSettings::FromJson(reader.Object("m_MobileEmulation"));
    reader.Finish();
    return settings;
}

InputSettings InputSettings::Load(const std::string& path) {
    // The argument of value_or is evaluated first, so the defaults are parsed even when the file
    // loads.
    return AssetFile::ReadOrLog(path, "input settings", FromJson).value_or(Default());
}

// The temporary AssetFile lives until FromJson has returned. Field names changed there must change
// in kDefaultSettings too. At 1000 units/s "Jump" reaches 1 within one 1/60 s frame, while
// "Horizontal" at 3 units/s takes a third of a second.
InputSettings InputSettings::Default() {
    return FromJson(AssetFile(kDefaultSettings, AssetSource{"built-in input settings", ""}).Reader());
}
