#pragma once
// A trail left behind its moving object (skid marks): a point is laid each time the object has moved
// minVertexDistance, each point fades from startColor to endColor over `time` seconds of game time and is
// then dropped. Clear() empties it for reuse from a pool. Point storage is sized once.
#include "engine/render/Renderer.h"
#include "engine/render/Ribbon.h"

#include <vector>

class TrailRenderer final : public Renderer {
public:
    struct Point {
        Vector3 position; // world, m
        double birth = 0; // game time when laid, s
    };

    TrailRenderer();

    // Seconds a point stays visible.
    float time() const { return m_Time; }
    void SetTime(float seconds) { m_Time = seconds; }
    float startWidth() const { return m_StartWidth; }
    float endWidth() const { return m_EndWidth; }
    void SetWidth(float start, float end) {
        m_StartWidth = start;
        m_EndWidth = end;
    }
    const Color& startColor() const { return m_StartColor; }
    const Color& endColor() const { return m_EndColor; }
    void SetColors(const Color& start, const Color& end) {
        m_StartColor = start;
        m_EndColor = end;
    }
    float minVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float metres) { m_MinVertexDistance = metres; }
    RibbonAlignment alignment() const { return m_Alignment; }
    void SetAlignment(RibbonAlignment alignment) { m_Alignment = alignment; }
    // Oldest points are dropped beyond this many.
    void SetMaxPoints(int count);
    // While false no new points are laid; the old ones still fade.
    bool emitting() const { return m_Emitting; }
    void SetEmitting(bool emitting) { m_Emitting = emitting; }

    // Drops every point.
    void Clear() { m_Points.clear(); }
    int positionCount() const { return static_cast<int>(m_Points.size()); }
    const Point& GetPoint(int index) const { return m_Points[static_cast<std::size_t>(index)]; }
    // Colour of a point at game time `now`: from startColor (new) to endColor (as old as `time`).
    Color ColorAt(const Point& point, double now) const;

    // Drops expired points and lays a new one if the object moved far enough; LateUpdate calls it with
    // the game time.
    void Advance(double now);
    // Appends the ribbon (the points, then the object's current position as the live head).
    void AppendRibbon(std::vector<RibbonPoint>& out, double now) const;

    Bounds bounds() const override;

protected:
    void LateUpdate() override;

private:
    float m_Time = 5;           // s
    float m_StartWidth = 0.25f; // m
    float m_EndWidth = 0.25f;   // m
    Color m_StartColor{0.08f, 0.08f, 0.08f, 0.7f};
    Color m_EndColor{0.08f, 0.08f, 0.08f, 0.0f};
    float m_MinVertexDistance = 0.25f; // m
    RibbonAlignment m_Alignment = RibbonAlignment::Ground;
    std::size_t m_MaxPoints = 256;
    bool m_Emitting = true;
    std::vector<Point> m_Points; // oldest first
};
