#pragma once
// A closed line drawn in a widget's rect, such as a track's outline on a card: the points are fitted
// into the rect (uniformly, centred, inside a margin of half the width) and joined by straight strokes of
// `width` units with square joints. The points are kept until replaced; nothing is rebuilt per frame but
// the triangles the canvas asks for.
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"

#include <vector>

class UiPolyline : public Graphic {
public:
    // Only x and y of each point are used.
    void SetPoints(std::vector<Vector3> points);
    const std::vector<Vector3>& points() const { return m_Points; }
    float width() const { return m_Width; }
    void SetWidth(float width) { m_Width = width > 0 ? width : 0; }

    // Where point `index` lands in the rect, in the widget's own units.
    Vector2 Fitted(std::size_t index) const;

    void Populate(UiMeshWriter& writer) override;

private:
    std::vector<Vector3> m_Points;
    Vector2 m_Min, m_Max; // bounds of the points
    float m_Width = 6;    // stroke width, canvas units
};
