#include "engine/render/QualityLevel.h"

#include <nlohmann/json.hpp>

QualityLevel QualityLevel::FromJson(const nlohmann::json& json) {
    QualityLevel level;
    level.name = json.value("Name", level.name);
    level.shadows = json.value("Shadows", level.shadows);
    level.shadowResolution = json.value("ShadowResolution", level.shadowResolution);
    level.shadowDistance = json.value("ShadowDistance", level.shadowDistance);
    level.staticShadows = json.value("StaticShadows", level.staticShadows);
    level.softShadows = json.value("SoftShadows", level.softShadows);
    level.blur = json.value("Blur", level.blur);
    return level;
}

std::vector<QualityLevel> QualityLevel::Defaults() {
    // Medium keeps the map to the cars near the camera, with hard edges: the software renderer of a small
    // machine pays for every texel drawn and every texel a pixel looks up.
    return {{.name = "Low",
             .shadows = false,
             .shadowResolution = 512,
             .shadowDistance = 40,
             .staticShadows = false,
             .softShadows = false,
             .blur = false},
            {.name = "Medium",
             .shadows = true,
             .shadowResolution = 1024,
             .shadowDistance = 40,
             .staticShadows = false,
             .softShadows = false,
             .blur = true},
            {.name = "High",
             .shadows = true,
             .shadowResolution = 2048,
             .shadowDistance = 80,
             .staticShadows = true,
             .softShadows = true,
             .blur = true}};
}
