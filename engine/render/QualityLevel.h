#pragma once
// One named graphics quality level: what it switches on and how big its shadow map is.
#include "engine/storage/FieldReader.h"

#include <string>
#include <vector>

struct QualityLevel {
    std::string name;
    bool shadows = false;        // the sun casts a shadow map
    int shadowResolution = 1024; // shadow map side, texels
    float shadowDistance = 60;   // shadows drawn up to this far from the camera, m
    bool staticShadows = false;  // static scenery casts too (else only moving things such as cars)
    bool softShadows = true;     // shadow edges filtered between texels (else hard, one texel per look-up)
    bool blur = true;            // the full-screen blur effect may run
    // Share of the view's height a particle may cover at most, below each effect's own cap: puffs right in
    // front of the camera are the costliest pixels a software renderer blends, many deep.
    float particleScreenSize = 1.0f;

    // Fields left out keep their defaults; unknown fields are errors.
    static QualityLevel FromJson(FieldReader reader);
    // The engine's own levels: "Low" (no shadows), "Medium", "High".
    static std::vector<QualityLevel> Defaults();
};
