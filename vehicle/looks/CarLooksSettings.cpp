#include "vehicle/looks/CarLooksSettings.h"

#include "engine/storage/AssetFile.h"
#include "vehicle/looks/LooksJson.h"

CarLooksSettings CarLooksSettings::FromJson(FieldReader reader) {
    CarLooksSettings s;
    reader.Optional("GlassColour", s.GlassColour);
    reader.Optional("DetailSmoothness", s.DetailSmoothness);
    reader.Optional("TyreColour", s.TyreColour);
    reader.Optional("RimColour", s.RimColour);
    reader.Optional("SpokeGapColour", s.SpokeGapColour);
    reader.Optional("TyreSmoothness", s.TyreSmoothness);
    reader.Optional("WheelSides", s.WheelSides);
    reader.Optional("ShadowWheelSides", s.ShadowWheelSides);
    reader.Optional("ShadowAlpha", s.ShadowAlpha);
    reader.Optional("ShadowWidthScale", s.ShadowWidthScale);
    reader.Optional("ShadowLengthScale", s.ShadowLengthScale);
    reader.Optional("ShadowSoftness", s.ShadowSoftness);
    reader.Optional("ShadowLift", s.ShadowLift);
    reader.Finish();
    return s;
}

std::optional<CarLooksSettings> CarLooksSettings::Load() {
    return AssetFile::ReadOrLog(LooksJson::Folder() / "CarLooks.json", "car looks", FromJson);
}
