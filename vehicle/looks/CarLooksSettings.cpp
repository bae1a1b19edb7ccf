/*
 * Fills the looks shared by all cars from JSON, starting from a default-constructed struct so that
 * a key left out keeps its header value. Load locates the file through LooksJson::Folder and
 * passes FromJson to AssetFile::ReadOrLog as the parser.
 */
#include "vehicle/looks/CarLooksSettings.h"

#include "engine/storage/AssetFile.h"
#include "vehicle/looks/LooksJson.h"

CarLooksSettings CarLooksSettings::FromJson(FieldReader reader) {
    CarLooksSettings s;
    reader.Optional("GlassColour", s.GlassColour);
    reader.Optional("DetailSmoothness", s.DetailSmoothness, Range::Between(0, 1));
    reader.Optional("TyreColour", s.TyreColour);
    reader.Optional("RimColour", s.RimColour);
    reader.Optional("SpokeGapColour", s.SpokeGapColour);
    reader.Optional("TyreSmoothness", s.TyreSmoothness, Range::Between(0, 1));
    // Fewer than 3 faces cannot close a solid round the axle.
    reader.Optional("WheelSides", s.WheelSides, Range::Between(3, 128));
    reader.Optional("ShadowWheelSides", s.ShadowWheelSides, Range::Between(3, 128));
    reader.Optional("ShadowAlpha", s.ShadowAlpha, Range::Between(0, 1));
    // Multiplies the body's width: at 1.1, a 2 m wide body gets a 2.2 m shadow.
    reader.Optional("ShadowWidthScale", s.ShadowWidthScale, Range::Between(0, 10));
    reader.Optional("ShadowLengthScale", s.ShadowLengthScale, Range::Between(0, 10));
    reader.Optional("ShadowSoftness", s.ShadowSoftness, Range::Between(0, 1));
    reader.Optional("ShadowLift", s.ShadowLift, Range::Between(0, 1));
    reader.Finish();
    return s;
}

std::optional<CarLooksSettings> CarLooksSettings::Load() {
    return AssetFile::ReadOrLog(LooksJson::Folder() / "CarLooks.json", "car looks", FromJson);
}
