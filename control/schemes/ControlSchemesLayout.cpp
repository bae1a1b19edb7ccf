/*
 * Reads the JSON file into a layout that already holds the defaults, so a missing key changes
 * nothing. Load opens and parses the file, and FromJson walks the tree, using Child to step into
 * nested objects and a Read overload for each kind of value. Load turns a file that won't open and
 * JSON errors into a logged empty result, while a direct caller of FromJson gets the exceptions.
 */
#include "control/schemes/ControlSchemesLayout.h"

#include "balance/B.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using json = nlohmann::json;

// The current value is passed as the fallback, so an absent key keeps it. A key of the wrong type,
// such as a string for a number, throws instead of falling back.
void Read(const json& object, const char* key, float& value) {
    value = object.value(key, value);
}
void Read(const json& object, const char* key, int& value) {
    value = object.value(key, value);
}
void Read(const json& object, const char* key, bool& value) {
    value = object.value(key, value);
}
void Read(const json& object, const char* key, std::string& value) {
    value = object.value(key, value);
}
// More lenient than the scalar reads: anything but a two-element array is skipped without a
// message, so [40] keeps the default. An element that is not a number still throws, before the
// value is touched.
void Read(const json& object, const char* key, Vector2& value) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array() || found->size() != 2) return;
    value = {found->at(0).get<float>(), found->at(1).get<float>()};
}
// All four components are needed; a colour given as three numbers keeps the whole default, alpha
// included.
void Read(const json& object, const char* key, Color& value) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array() || found->size() != 4) return;
    value = {found->at(0).get<float>(), found->at(1).get<float>(), found->at(2).get<float>(),
             found->at(3).get<float>()};
}
// The sub-object `key`, or an empty one.
const json& Child(const json& object, const char* key) {
    // Static because the function returns a reference, which must outlive the call. Reads from
    // this empty object find no key and so keep their defaults.
    static const json None = json::object();
    const auto found = object.find(key);
    return found != object.end() && found->is_object() ? *found : None;
}
// Each field falls back on its own: an entry with just m_Position moves the widget and keeps its
// default size and caption.
void Read(const json& object, const char* key, ControlSchemesLayout::Placement& value) {
    const json& placement = Child(object, key);
    Read(placement, "m_Anchor", value.Anchor);
    Read(placement, "m_Position", value.Position);
    Read(placement, "m_Size", value.Size);
    Read(placement, "m_Caption", value.Caption);
}

} // namespace

std::filesystem::path ControlSchemesLayout::DataFile() {
    return B::AssetsFolder() / "ui" / "ControlSchemes.json";
}

ControlSchemesLayout ControlSchemesLayout::FromJson(const json& json) {
    ControlSchemesLayout layout;
    Read(json, "m_ReferenceResolution", layout.ReferenceResolution);
    Read(json, "m_MatchWidthOrHeight", layout.MatchWidthOrHeight);
    Read(json, "m_SortingOrder", layout.SortingOrder);
    Read(json, "m_ShowOnlyOnMobile", layout.ShowOnlyOnMobile);
    Read(json, "m_ButtonColor", layout.ButtonColor);
    Read(json, "m_CaptionColor", layout.CaptionColor);
    Read(json, "m_CaptionSize", layout.CaptionSize);

    // The parameter hides the json type alias inside this function, hence auto.
    const auto& arrows = Child(json, "m_Arrows");
    Arrows& a = layout.ArrowsScheme;
    Read(arrows, "m_TurnLeftButton", a.TurnLeftButton);
    Read(arrows, "m_TurnRigthButton", a.TurnRigthButton);
    Read(arrows, "m_AccelerationButton", a.AccelerationButton);
    Read(arrows, "m_DecelerationButton", a.DecelerationButton);

    const auto& wheel = Child(json, "m_SteerWheel");
    SteerWheel& w = layout.SteerWheelScheme;
    Read(wheel, "m_WheelAnchor", w.WheelAnchor);
    Read(wheel, "m_WheelCentre", w.WheelCentre);
    Read(wheel, "m_WheelRadius", w.WheelRadius);
    Read(wheel, "m_WheelCaption", w.WheelCaption);
    Read(wheel, "m_AccelerationButton", w.AccelerationButton);
    Read(wheel, "m_DecelerationButton", w.DecelerationButton);
    Read(wheel, "m_DeadZone", w.DeadZone);
    Read(wheel, "m_MaxSteerWheelAngle", w.MaxSteerWheelAngle);
    Read(wheel, "m_SteerWheelToDefaultSpeed", w.SteerWheelToDefaultSpeed);

    const auto& tilt = Child(json, "m_Accelerometer");
    Accelerometer& t = layout.AccelerometerScheme;
    Read(tilt, "m_AccelerationButton", t.AccelerationButton);
    Read(tilt, "m_DecelerationButton", t.DecelerationButton);
    Read(tilt, "m_NotSupportedNotice", t.NotSupportedNotice);
    Read(tilt, "m_DeadZone", t.DeadZone);
    Read(tilt, "m_MaxAngle", t.MaxAngle);
    Read(tilt, "m_AccelerometerLerpSpeed", t.AccelerometerLerpSpeed);
    return layout;
}

std::optional<ControlSchemesLayout> ControlSchemesLayout::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Control schemes layout not found: " + file.string());
        return std::nullopt;
    }
    // Malformed text, an empty file and a value of the wrong type all throw types derived from
    // json::exception, so this one catch covers both the parse and FromJson.
    try {
        return FromJson(json::parse(in));
    } catch (const json::exception& e) {
        Log::Error("Control schemes layout " + file.string() + " is damaged: " + e.what());
        return std::nullopt;
    }
}
