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
    return {{"Low", false, 512, 40, false, false, false},
            {"Medium", true, 1024, 40, false, false, true},
            {"High", true, 2048, 80, true, true, true}};
}
