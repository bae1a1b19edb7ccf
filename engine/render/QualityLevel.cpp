#include "engine/render/QualityLevel.h"

#include <nlohmann/json.hpp>

QualityLevel QualityLevel::FromJson(const nlohmann::json& json) {
    QualityLevel level;
    level.name = json.value("Name", level.name);
    level.shadows = json.value("Shadows", level.shadows);
    level.shadowResolution = json.value("ShadowResolution", level.shadowResolution);
    level.shadowDistance = json.value("ShadowDistance", level.shadowDistance);
    level.blur = json.value("Blur", level.blur);
    return level;
}

std::vector<QualityLevel> QualityLevel::Defaults() {
    return {{"Low", false, 512, 40, false}, {"Medium", true, 1024, 50, true}, {"High", true, 2048, 80, true}};
}
