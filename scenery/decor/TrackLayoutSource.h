#pragma once
// The layout a track scene was built from, kept on the scene for what dresses it later (the looks need
// the road's path and cross-section; the scene objects carry only their geometry).
#include "engine/core/Component.h"
#include "scenery/TrackLayout.h"

class TrackLayoutSource final : public Component {
public:
    TrackLayoutSource(TrackLayout layout, float groundHeight)
        : m_Layout(std::move(layout)), m_GroundHeight(groundHeight) {}
    const TrackLayout& Layout() const { return m_Layout; }
    float GroundHeight() const { return m_GroundHeight; } // world height of the ground plane, m

private:
    TrackLayout m_Layout;
    float m_GroundHeight = 0;
};
