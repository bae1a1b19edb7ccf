/*
 * Turns anchors, pivot, offsets and size delta into a rect in the widget's own units plus a local
 * position on its Transform. The setters only store inputs; m_Rect and the position stay as they
 * were until Layout runs, so a parent must be laid out before its children. The screen queries
 * combine that stored rect with the Transform's matrices and are as current as the last layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

#include <algorithm>

void RectTransform::SetAnchoredPosition3D(const Vector3& position) {
    m_AnchoredPosition = {position.x, position.y};
    m_AnchoredZ = position.z;
}

void RectTransform::Stretch() {
    m_AnchorMin = Vector2::zero();
    m_AnchorMax = Vector2::one();
    m_SizeDelta = Vector2::zero();
    m_AnchoredPosition = Vector2::zero();
}

void RectTransform::Layout(const Rect& parentRect) {
    const Vector2 parentSize = parentRect.size();
    // A parent 200 wide with anchors 0.25 to 0.75 and a size delta of 10 gives 0.5 * 200 + 10 =
    // 110; coinciding anchors leave just the size delta.
    const Vector2 size{(m_AnchorMax.x - m_AnchorMin.x) * parentSize.x + m_SizeDelta.x,
                       (m_AnchorMax.y - m_AnchorMin.y) * parentSize.y + m_SizeDelta.y};
    // The anchored position is measured from the point of the anchor span that lines up with the pivot.
    const float referenceX = m_AnchorMin.x + (m_AnchorMax.x - m_AnchorMin.x) * m_Pivot.x;
    const float referenceY = m_AnchorMin.y + (m_AnchorMax.y - m_AnchorMin.y) * m_Pivot.y;
    const Vector3 local{parentRect.x + referenceX * parentSize.x + m_AnchoredPosition.x + m_AnimatedOffset.x,
                        parentRect.y + referenceY * parentSize.y + m_AnchoredPosition.y + m_AnimatedOffset.y,
                        m_AnchoredZ};
    // A negative size delta can exceed the anchor span, so the size stops at zero and the rect
    // never inverts.
    const float width = std::max(0.0f, size.x), height = std::max(0.0f, size.y);
    m_Rect = {-m_Pivot.x * width, -m_Pivot.y * height, width, height};
    // Writing an unchanged position would still bump the transform's change stamp.
    if (!(transform()->localPosition() == local)) transform()->SetLocalPosition(local);
}

void RectTransform::LayoutRoot(const Vector2& size) {
    // The root's Transform is left untouched; only the rect is set.
    m_Rect = {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    auto corner = [&](float x, float y) {
        const Vector3 p = toWorld.MultiplyPoint({x, y, 0});
        return Vector2{p.x, p.y};
    };
    return {corner(m_Rect.xMin(), m_Rect.yMin()), corner(m_Rect.xMin(), m_Rect.yMax()),
            corner(m_Rect.xMax(), m_Rect.yMax()), corner(m_Rect.xMax(), m_Rect.yMin())};
}

Rect RectTransform::WorldBounds() const {
    const auto corners = GetWorldCorners();
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    // Taking the point into local units lets one axis-aligned test serve a rotated or scaled
    // widget.
    const Vector3 local = transform()->InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    return m_Rect.Contains({local.x, local.y});
}
