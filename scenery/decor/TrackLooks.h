#pragma once
// Dresses a loaded track scene for drawing: the sky, fog and sun of its looks data, every surface the
// scenery builder made as a static renderer, and the road marks, water and decoration rows. Everything
// is static, so the whole track draws in a few batches per 64 m cell.
#include "scenery/MeshData.h"
#include "scenery/decor/TrackDecor.h"

#include <string>

class RenderWorld;

namespace TrackLooks {
// Dresses the track of the current scenes (found through its TrackLayoutSource). False, with the error
// logged, when there is no track or its looks file cannot be read (the surfaces are drawn all the same).
bool Dress();
// Smoothness of each surface kind as the renderer draws it.
float Smoothness(SurfaceKind kind, const TrackLooksSettings& looks);
} // namespace TrackLooks
