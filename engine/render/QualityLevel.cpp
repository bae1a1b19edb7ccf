#include "engine/render/QualityLevel.h"

QualityLevel QualityLevel::FromJson(FieldReader reader) {
    QualityLevel level;
    reader.Optional("Name", level.name);
    reader.Optional("Shadows", level.shadows);
    reader.Optional("ShadowResolution", level.shadowResolution, Range::Between(16, 8192));
    reader.Optional("ShadowDistance", level.shadowDistance, Range::Between(0, 10000));
    reader.Optional("StaticShadows", level.staticShadows);
    reader.Optional("SoftShadows", level.softShadows);
    reader.Optional("Blur", level.blur);
    reader.Optional("ParticleScreenSize", level.particleScreenSize, Range::Between(0, 10));
    reader.Finish();
    return level;
}

std::vector<QualityLevel> QualityLevel::Defaults() {
    // Medium keeps the map to the cars near the camera, with hard edges: the software renderer of a small
    // machine pays for every texel drawn and every texel a pixel looks up. Below High, puffs stop growing on
    // screen sooner: a burnout right in front of the camera is a hundred of them deep.
    return {{.name = "Low",
             .shadows = false,
             .shadowResolution = 512,
             .shadowDistance = 40,
             .staticShadows = false,
             .softShadows = false,
             .blur = false,
             .particleScreenSize = 0.1f},
            {.name = "Medium",
             .shadows = true,
             .shadowResolution = 1024,
             .shadowDistance = 40,
             .staticShadows = false,
             .softShadows = false,
             .blur = true,
             .particleScreenSize = 0.125f},
            {.name = "High",
             .shadows = true,
             .shadowResolution = 2048,
             .shadowDistance = 80,
             .staticShadows = true,
             .softShadows = true,
             .blur = true,
             .particleScreenSize = 1.0f}};
}
