#pragma once
// Where a widget sits inside its parent: anchors (fractions of the parent's rect the widget's corners
// follow), a pivot (the widget's own reference point, 0..1 of its size), the pivot's offset from the
// anchors (anchored position, plus a z for depth tricks) and the size beyond the anchors (size delta).
// The canvas lays widgets out top-down and writes the result into the object's Transform local position
// (pivot relative to the parent's pivot), so Transform's rotation, scale and world queries apply to
// widgets as they do to anything else: a widget's world position is its pivot in screen pixels.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <array>

class RectTransform final : public Component {
public:
    RectTransform() = default;

    const Vector2& anchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(const Vector2& anchor) { m_AnchorMin = anchor; }
    const Vector2& anchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(const Vector2& anchor) { m_AnchorMax = anchor; }
    void SetAnchors(const Vector2& min, const Vector2& max) {
        m_AnchorMin = min;
        m_AnchorMax = max;
    }
    const Vector2& pivot() const { return m_Pivot; }
    void SetPivot(const Vector2& pivot) { m_Pivot = pivot; }
    const Vector2& anchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(const Vector2& position) { m_AnchoredPosition = position; }
    Vector3 anchoredPosition3D() const { return {m_AnchoredPosition.x, m_AnchoredPosition.y, m_AnchoredZ}; }
    void SetAnchoredPosition3D(const Vector3& position);
    const Vector2& sizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(const Vector2& size) { m_SizeDelta = size; }
    // An extra offset of the pivot that animations move (kept apart from the anchored position, which
    // designers and layout groups own).
    const Vector2& animatedOffset() const { return m_AnimatedOffset; }
    void SetAnimatedOffset(const Vector2& offset) { m_AnimatedOffset = offset; }
    // Anchors at the parent's corners and no size delta: the widget covers its parent.
    void Stretch();

    // This widget's rect in its own units with the pivot at the origin, as of the last layout.
    const Rect& rect() const { return m_Rect; }
    // Screen pixels of the rect's corners (lower-left, upper-left, upper-right, lower-right).
    std::array<Vector2, 4> GetWorldCorners() const;
    // The smallest screen-pixel rectangle around the corners.
    Rect WorldBounds() const;
    // True when the screen point falls inside the rect (rotation and scale included).
    bool ContainsScreenPoint(const Vector2& screenPoint) const;

    // Lays this widget out inside `parentRect` (the parent's rect in its own units, pivot at the origin).
    void Layout(const Rect& parentRect);
    // A root (the canvas): a rect of `size` around the pivot, with no parent to follow.
    void LayoutRoot(const Vector2& size);

private:
    Vector2 m_AnchorMin{0.5f, 0.5f};     // lower-left corner's anchor, fraction of the parent's rect
    Vector2 m_AnchorMax{0.5f, 0.5f};     // upper-right corner's anchor, fraction of the parent's rect
    Vector2 m_Pivot{0.5f, 0.5f};         // fraction of this rect the position refers to
    Vector2 m_AnchoredPosition;          // pivot's offset from the anchors' reference point, parent units
    float m_AnchoredZ = 0;               // local z written with the position
    Vector2 m_SizeDelta{100.0f, 100.0f}; // size beyond the anchors' span, parent units
    Vector2 m_AnimatedOffset;            // added to the anchored position, parent units
    Rect m_Rect;                         // last layout, own units, pivot at the origin
};
