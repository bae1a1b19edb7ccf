#pragma once
// A polyline of given points with a width and a colour from start to end (guides, debug paths, the
// racing line). Points are in world space, or in the object's space when useWorldSpace is off.
#include "engine/render/Renderer.h"
#include "engine/render/Ribbon.h"

#include <vector>

class LineRenderer final : public Renderer {
public:
    LineRenderer();

    void SetPositions(std::vector<Vector3> positions) { m_Positions = std::move(positions); }
    void SetPosition(int index, const Vector3& position);
    const Vector3& GetPosition(int index) const { return m_Positions[static_cast<std::size_t>(index)]; }
    int positionCount() const { return static_cast<int>(m_Positions.size()); }
    // Grows with the origin or shrinks from the end.
    void SetPositionCount(int count);
    bool useWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool world) { m_UseWorldSpace = world; }
    bool loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    void SetWidth(float start, float end) {
        m_StartWidth = start;
        m_EndWidth = end;
    }
    void SetColors(const Color& start, const Color& end) {
        m_StartColor = start;
        m_EndColor = end;
    }
    RibbonAlignment alignment() const { return m_Alignment; }
    void SetAlignment(RibbonAlignment alignment) { m_Alignment = alignment; }

    // Appends the line as ribbon points in world space.
    void AppendRibbon(std::vector<RibbonPoint>& out) const;
    Bounds bounds() const override;

private:
    Vector3 WorldPoint(std::size_t index) const;

    std::vector<Vector3> m_Positions;
    bool m_UseWorldSpace = true;
    bool m_Loop = false;
    float m_StartWidth = 0.1f; // m
    float m_EndWidth = 0.1f;   // m
    Color m_StartColor = Color::white();
    Color m_EndColor = Color::white();
    RibbonAlignment m_Alignment = RibbonAlignment::View;
};
