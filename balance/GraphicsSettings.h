#pragma once
// Frame-rate targets per kind of platform.
#include "balance/Asset.h"

class AssetParser;

namespace GameBalance {

class GraphicsSettings : public Asset {
public:
    // The caller says which kind of platform runs the game (the input layer knows).
    int TargetFPS(bool isMobilePlatform) const {
        return isMobilePlatform ? m_TargetFPSMobile : m_TargetFPSStandalone;
    }

private:
    friend class ::AssetParser;
    int m_TargetFPSStandalone = 60; // frames per second on desktop platforms
    int m_TargetFPSMobile = 30;     // frames per second on phones and tablets
};

} // namespace GameBalance
