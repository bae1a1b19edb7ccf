/*
 * Turns the centre line round in place; calling it twice restores the layout.
 */
#include "scenery/TrackLayout.h"

#include <algorithm>

void TrackLayout::ReverseDirection() {
    if (m_ControlPoints.size() > 1) std::reverse(m_ControlPoints.begin() + 1, m_ControlPoints.end());
    for (TrackControlPoint& p : m_ControlPoints)
        p.m_Banking = -p.m_Banking;
}
