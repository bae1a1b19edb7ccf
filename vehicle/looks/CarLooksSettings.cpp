/*
 * Reads the looks shared by all cars. Load opens CarLooks.json and FromJson copies its values over
 * the struct's defaults, so a partial file is enough.
 */
#include "vehicle/looks/CarLooksSettings.h"

#include "vehicle/looks/LooksJson.h"

CarLooksSettings CarLooksSettings::FromJson(const nlohmann::json& json) {
    CarLooksSettings s;
    // Each field is its own fallback: a key that is missing or of the wrong type leaves the
    // default standing. A colour of three numbers gets alpha 1.
    s.GlassColour = LooksJson::ReadColor(json, "GlassColour", s.GlassColour);
    s.DetailSmoothness = LooksJson::ReadFloat(json, "DetailSmoothness", s.DetailSmoothness);
    s.TyreColour = LooksJson::ReadColor(json, "TyreColour", s.TyreColour);
    s.RimColour = LooksJson::ReadColor(json, "RimColour", s.RimColour);
    s.SpokeGapColour = LooksJson::ReadColor(json, "SpokeGapColour", s.SpokeGapColour);
    s.TyreSmoothness = LooksJson::ReadFloat(json, "TyreSmoothness", s.TyreSmoothness);
    // Only whole JSON numbers count for the face counts: 24 is taken, but 24.0 keeps the default
    // 20.
    s.WheelSides = LooksJson::ReadInt(json, "WheelSides", s.WheelSides);
    s.ShadowWheelSides = LooksJson::ReadInt(json, "ShadowWheelSides", s.ShadowWheelSides);
    s.ShadowAlpha = LooksJson::ReadFloat(json, "ShadowAlpha", s.ShadowAlpha);
    s.ShadowWidthScale = LooksJson::ReadFloat(json, "ShadowWidthScale", s.ShadowWidthScale);
    s.ShadowLengthScale = LooksJson::ReadFloat(json, "ShadowLengthScale", s.ShadowLengthScale);
    s.ShadowSoftness = LooksJson::ReadFloat(json, "ShadowSoftness", s.ShadowSoftness);
    s.ShadowLift = LooksJson::ReadFloat(json, "ShadowLift", s.ShadowLift);
    return s;
}

std::optional<CarLooksSettings> CarLooksSettings::Load() {
    std::optional<nlohmann::json> json = LooksJson::Load(LooksJson::Folder() / "CarLooks.json");
    if (!json) return std::nullopt;
    return FromJson(*json);
}
