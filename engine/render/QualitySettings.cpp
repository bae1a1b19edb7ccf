/*
 * Forwards each static call to the current render world's GraphicsQuality, looked up afresh each
 * time so that no pointer outlives its world.
 */
#include "engine/render/QualitySettings.h"

#include "engine/render/RenderWorld.h"

namespace {
// The fallback is one shared constant object, so the returned reference stays valid after the
// call.
const GraphicsQuality& Read() {
    static const GraphicsQuality defaults;
    const RenderWorld* world = RenderWorld::Current();
    return world ? world->quality() : defaults;
}
// Gives null instead of the defaults, so a write without a world cannot alter what later reads
// return.
GraphicsQuality* Write() {
    RenderWorld* world = RenderWorld::Current();
    return world ? &world->quality() : nullptr;
}
} // namespace

int QualitySettings::GetQualityLevel() {
    return Read().level();
}
void QualitySettings::SetQualityLevel(int index) {
    if (GraphicsQuality* q = Write()) q->SetLevel(index);
}
std::vector<std::string> QualitySettings::names() {
    return Read().names();
}
bool QualitySettings::shadows() {
    return Read().shadows();
}
int QualitySettings::globalMaximumLOD() {
    return Read().globalMaximumLOD();
}
void QualitySettings::SetGlobalMaximumLOD(int lod) {
    if (GraphicsQuality* q = Write()) q->SetGlobalMaximumLOD(lod);
}
int QualitySettings::targetFrameRate() {
    return Read().targetFrameRate();
}
void QualitySettings::SetTargetFrameRate(int fps) {
    if (GraphicsQuality* q = Write()) q->SetTargetFrameRate(fps);
}
