/*
 * Builds the control layout by reading a JSON file over a default-constructed
 * ControlSchemesLayout. Load hands FromJson to the asset reader, and FromJson works down from the
 * canvas settings to the three schemes, with ReadPlacement shared by all their widgets. Every
 * field is optional, and most numeric ones carry the range they are to lie in.
 */
#include "control/schemes/ControlSchemesLayout.h"

#include "balance/B.h"
#include "engine/storage/AssetFile.h"

namespace {

// Fields are read into the existing value, so a partial entry keeps the rest of that widget's own
// defaults. If m_TurnLeftButton gives only m_Position, the button moves but keeps its anchor (0,
// 0), its size 240 by 240 and its caption "<".
void ReadPlacement(FieldReader& reader, const char* key, ControlSchemesLayout::Placement& value) {
    reader.OptionalObject(key, [&](FieldReader& placement) {
        placement.Optional("m_Anchor", value.Anchor);
        placement.Optional("m_Position", value.Position);
        placement.Optional("m_Size", value.Size);
        placement.Optional("m_Caption", value.Caption);
    });
}

} // namespace

std::filesystem::path ControlSchemesLayout::DataFile() {
    return B::AssetsFolder() / "ui" / "ControlSchemes.json";
}

ControlSchemesLayout ControlSchemesLayout::FromJson(FieldReader reader) {
    ControlSchemesLayout layout;
    reader.Optional("m_ReferenceResolution", layout.ReferenceResolution);
    reader.Optional("m_MatchWidthOrHeight", layout.MatchWidthOrHeight, Range::Between(0, 1));
    reader.Optional("m_SortingOrder", layout.SortingOrder, Range::Between(-1000, 1000));
    reader.Optional("m_ShowOnlyOnMobile", layout.ShowOnlyOnMobile);
    reader.Optional("m_ButtonColor", layout.ButtonColor);
    reader.Optional("m_CaptionColor", layout.CaptionColor);
    reader.Optional("m_CaptionSize", layout.CaptionSize, Range::Between(1, 1000));

    reader.OptionalObject("m_Arrows", [&](FieldReader& arrows) {
        Arrows& a = layout.ArrowsScheme;
        ReadPlacement(arrows, "m_TurnLeftButton", a.TurnLeftButton);
        ReadPlacement(arrows, "m_TurnRigthButton", a.TurnRigthButton);
        ReadPlacement(arrows, "m_AccelerationButton", a.AccelerationButton);
        ReadPlacement(arrows, "m_DecelerationButton", a.DecelerationButton);
    });
    reader.OptionalObject("m_SteerWheel", [&](FieldReader& wheel) {
        SteerWheel& w = layout.SteerWheelScheme;
        wheel.Optional("m_WheelAnchor", w.WheelAnchor);
        wheel.Optional("m_WheelCentre", w.WheelCentre);
        wheel.Optional("m_WheelRadius", w.WheelRadius, Range::Between(1, 10000));
        wheel.Optional("m_WheelCaption", w.WheelCaption);
        ReadPlacement(wheel, "m_AccelerationButton", w.AccelerationButton);
        ReadPlacement(wheel, "m_DecelerationButton", w.DecelerationButton);
        wheel.Optional("m_DeadZone", w.DeadZone, Range::Between(0, 360));
        // The lower bound of 1 keeps the wheel's lock above zero, while the dead zone and the
        // return speed may be 0.
        wheel.Optional("m_MaxSteerWheelAngle", w.MaxSteerWheelAngle, Range::Between(1, 1080));
        wheel.Optional("m_SteerWheelToDefaultSpeed", w.SteerWheelToDefaultSpeed, Range::Between(0, 100000));
    });
    reader.OptionalObject("m_Accelerometer", [&](FieldReader& tilt) {
        Accelerometer& t = layout.AccelerometerScheme;
        ReadPlacement(tilt, "m_AccelerationButton", t.AccelerationButton);
        ReadPlacement(tilt, "m_DecelerationButton", t.DecelerationButton);
        ReadPlacement(tilt, "m_NotSupportedNotice", t.NotSupportedNotice);
        tilt.Optional("m_DeadZone", t.DeadZone, Range::Between(0, 90));
        // This angle is counted from the edge of the dead zone: with the defaults, full lock comes
        // at 5 + 45 = 50 degrees. At least 1 degree is required, so there is always some travel
        // between no steering and full lock.
        tilt.Optional("m_MaxAngle", t.MaxAngle, Range::Between(1, 180));
        tilt.Optional("m_AccelerometerLerpSpeed", t.AccelerometerLerpSpeed, Range::Between(0, 100000));
    });
    reader.Finish();
    return layout;
}

// The caller must handle an empty result, as no default layout is put in its place.
std::optional<ControlSchemesLayout> ControlSchemesLayout::Load(const std::filesystem::path& file) {
    return AssetFile::ReadOrLog(file, "control schemes", FromJson);
}
