#pragma once
// The options' view of the renderer (playerdata/IQualitySettings) answered by the current engine's
// graphics quality; the platform kind comes from the input layer (a phone, or --mobile).
#include "playerdata/IQualitySettings.h"

class RenderQualitySettings final : public IQualitySettings {
public:
    int GetQualityLevel() const override;
    void SetQualityLevel(int level) override;
    bool ShadowsEnabled() const override;
    void SetTargetFrameRate(int framesPerSecond) override;
    void SetGlobalMaximumLOD(int lod) override;
    bool IsMobilePlatform() const override;
};
