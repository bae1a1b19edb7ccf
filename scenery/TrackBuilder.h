#pragma once
// Builds all of a track's geometry from its layout: road path, cross-section, meshes and colliders,
// route, grid, speed zones, obstacles, ground and reset volumes. Deterministic: the same layout gives
// the same numbers on every run.
#include "scenery/TrackGeometry.h"
#include "scenery/TrackLayout.h"

namespace TrackBuilder {
// A layout whose turns are too tight for its road logs a warning naming the layout; the geometry is
// still built.
TrackGeometry Build(const TrackLayout& layout);
} // namespace TrackBuilder
