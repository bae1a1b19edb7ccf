#pragma once
// What every car's looks share (assets/looks/CarLooks.json): the glass tint, the finishes of glass and
// trim, tyres and rims, and the soft shadow drawn under a car when the quality level has no shadow maps.
#include "engine/math/Color.h"

#include "engine/storage/FieldReader.h"

#include <optional>

struct CarLooksSettings {
    Color GlassColour{0.12f, 0.17f, 0.24f, 1};
    float DetailSmoothness = 0.6f; // glass and trim
    Color TyreColour{0.07f, 0.07f, 0.08f, 1};
    Color RimColour{0.78f, 0.79f, 0.8f, 1};
    Color SpokeGapColour{0.18f, 0.18f, 0.2f, 1};
    float TyreSmoothness = 0.15f;
    int WheelSides = 20;            // faces round a tyre
    int ShadowWheelSides = 8;       // faces round the tyre's stand-in in the shadow map
    float ShadowAlpha = 0.5f;       // darkness of the shadow's core, 0..1
    float ShadowWidthScale = 1.1f;  // shadow width over the body width
    float ShadowLengthScale = 1.0f; // shadow length over the body length
    float ShadowSoftness = 0.25f;   // share of the shadow's size that fades out at its edge
    float ShadowLift = 0.04f;       // height of the shadow above the ground under the car, m

    static CarLooksSettings FromJson(FieldReader reader);
    // assets/looks/CarLooks.json, or none with the error logged.
    static std::optional<CarLooksSettings> Load();
};
