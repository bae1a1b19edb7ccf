/*
 * Forwards the options' graphics calls to the static quality settings and stores nothing itself,
 * so the values read back are the renderer's own.
 */
#include "ui/RenderQualitySettings.h"

#include "engine/input/Input.h"
#include "engine/render/QualitySettings.h"

int RenderQualitySettings::GetQualityLevel() const {
    return QualitySettings::GetQualityLevel();
}
void RenderQualitySettings::SetQualityLevel(int level) {
    QualitySettings::SetQualityLevel(level);
}
bool RenderQualitySettings::ShadowsEnabled() const {
    return QualitySettings::shadows();
}
void RenderQualitySettings::SetTargetFrameRate(int framesPerSecond) {
    QualitySettings::SetTargetFrameRate(framesPerSecond);
}
void RenderQualitySettings::SetGlobalMaximumLOD(int lod) {
    QualitySettings::SetGlobalMaximumLOD(lod);
}
// The one answer that comes from input rather than from the quality settings.
bool RenderQualitySettings::IsMobilePlatform() const {
    return Input::isMobile();
}
