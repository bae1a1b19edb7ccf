/*
 * Overlays the JSON's sky, ambient and fog values on a default-built environment, whose own fields
 * serve as the fallbacks.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/render/JsonColor.h"

#include <nlohmann/json.hpp>

RenderEnvironment RenderEnvironment::FromJson(const nlohmann::json& json) {
    RenderEnvironment e;
    e.skyTop = ReadJsonColor(json, "SkyTop", e.skyTop);
    e.skyHorizon = ReadJsonColor(json, "SkyHorizon", e.skyHorizon);
    e.groundAmbient = ReadJsonColor(json, "GroundAmbient", e.groundAmbient);
    // Only an absent key falls back; a string here would throw.
    e.ambientIntensity = json.value("AmbientIntensity", e.ambientIntensity);
    e.fogStart = json.value("FogStart", e.fogStart);
    e.fogEnd = json.value("FogEnd", e.fogEnd);
    return e;
}
