#include "engine/render/QualityLevel.h"

#include <nlohmann/json.hpp>

QualityLevel QualityLevel::FromJson(const nlohmann::json& json) {
    QualityLevel level;
    level.name = json.value("Name", level.name);
    level.shadows = json.value("Shadows", level.shadows);
    level.shadowResolution = json.value("ShadowResolution", level.shadowResolution);
    level.shadowDistance = json.value("ShadowDistance", level.shadowDistance);
    level.staticShadows = json.value("StaticShadows", level.staticShadows);
    level.blur = json.value("Blur", level.blur);
    return level;
}

std::vector<QualityLevel> QualityLevel::Defaults() {
    // Medium keeps the map to the cars near the camera: the software renderer of a small machine pays for
    // every texel drawn and every pixel that looks the map up.
    return {{"Low", false, 512, 40, false, false},
            {"Medium", true, 1024, 40, false, true},
            {"High", true, 2048, 80, true, true}};
}
