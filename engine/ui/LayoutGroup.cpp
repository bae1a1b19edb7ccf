/*
 * Measures a widget's active children and writes positions and sizes into their rects. FitSize
 * uses ContentLength to size the group itself, and Arrange then places the children inside the
 * resulting rect. Rows and columns share one routine that walks the children twice, first to add
 * up lengths and then to place them, while grids give each child the same cell. The walks go
 * through ForEachChild, so measuring and placing agree on which children count and in what order.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {
// Each active child widget of `own` with its wanted size and flexible share, in order.
template <class F> void ForEachChild(const RectTransform& own, F&& visit) {
    // Inactive children and those without a RectTransform are skipped before the visit, so they
    // take neither room nor a gap.
    const Transform& t = *own.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject* go = t.GetChild(i)->gameObject();
        if (!go->activeSelf()) continue;
        auto* rect = go->GetComponent<RectTransform>();
        if (!rect) continue;
        Vector2 size = rect->sizeDelta();
        float flexible = 0;
        // The element, when there is one, holds the wanted size: the rect's own size delta is what
        // the group last gave it.
        if (auto* element = go->GetComponent<LayoutElement>(); element && element->enabled()) {
            size = element->size;
            flexible = element->flexible;
        }
        visit(*rect, size, flexible);
    }
}

// Gives the start of a piece of `length` inside `available`. With start 10, available 200 and
// length 80, Center gives 70 and End gives 130. A piece longer than the space is not clamped:
// Center spills over both sides, End over the start.
float Place(LayoutAlign align, float start, float available, float length) {
    switch (align) {
    case LayoutAlign::Center:
        return start + (available - length) * 0.5f;
    case LayoutAlign::End:
        return start + available - length;
    case LayoutAlign::Start:
    case LayoutAlign::Stretch:
        break;
    }
    return start;
}
} // namespace

float LayoutGroup::ContentLength(const RectTransform& own) const {
    if (kind == LayoutKind::Grid) {
        int count = 0;
        ForEachChild(own, [&](RectTransform&, Vector2, float) { ++count; });
        // At least one column, so the division below cannot be by zero.
        const int perRow = std::max(1, columns);
        // Rounds up so a part-filled last row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
        // rows.
        const int rows = (count + perRow - 1) / perRow;
        return padding[1] + padding[3] + static_cast<float>(rows) * cellSize.y +
               static_cast<float>(std::max(0, rows - 1)) * spacing.y;
    }
    const bool row = kind == LayoutKind::Row;
    float length = row ? padding[0] + padding[2] : padding[1] + padding[3];
    int count = 0;
    ForEachChild(own, [&](RectTransform&, Vector2 size, float) {
        length += row ? size.x : size.y;
        ++count;
    });
    // Gaps lie between children, so there is one fewer than children, and none for an empty group.
    return length + static_cast<float>(std::max(0, count - 1)) * (row ? spacing.x : spacing.y);
}

void LayoutGroup::FitSize(RectTransform& own) const {
    if (!fit) return;
    Vector2 size = own.sizeDelta();
    const bool row = kind == LayoutKind::Row;
    const float length = ContentLength(own);
    // Only a rect whose anchors meet along the axis has a size of its own to set.
    if (row && own.anchorMin().x == own.anchorMax().x) size.x = length;
    // Grids come through here too, since `row` is false for them and their content length is a
    // height.
    if (!row && own.anchorMin().y == own.anchorMax().y) size.y = length;
    if (!(size == own.sizeDelta())) own.SetSizeDelta(size);
}

void LayoutGroup::Arrange(RectTransform& own) const {
    if (kind == LayoutKind::Grid)
        ArrangeGrid(own);
    else
        ArrangeLine(own);
}

// Positions are set relative to the parent's lower-left corner, y up; columns run top to bottom.
void LayoutGroup::ArrangeLine(RectTransform& own) const {
    const Rect& r = own.rect();
    const bool row = kind == LayoutKind::Row;
    // A column's pen is measured down from the top edge, so it starts at the top padding.
    const float mainStart = row ? padding[0] : padding[3];
    const float mainSpace = row ? r.width - padding[0] - padding[2] : r.height - padding[1] - padding[3];
    const float crossStart = row ? padding[1] : padding[0];
    const float crossSpace = row ? r.height - padding[1] - padding[3] : r.width - padding[0] - padding[2];
    const float gap = row ? spacing.x : spacing.y;

    float used = 0, shares = 0;
    int count = 0;
    ForEachChild(own, [&](RectTransform&, Vector2 size, float flexible) {
        used += row ? size.x : size.y;
        shares += std::max(0.0f, flexible);
        ++count;
    });
    used += static_cast<float>(std::max(0, count - 1)) * gap;
    // Children that need more than the space keep their wanted lengths and run past the end;
    // nothing is shrunk.
    const float spare = std::max(0.0f, mainSpace - used);
    // Flexible children use up the spare length, so `justify` matters just when nobody has a
    // share.
    float pen = shares > 0 ? mainStart : Place(justify, mainStart, mainSpace, used);

    ForEachChild(own, [&](RectTransform& child, Vector2 size, float flexible) {
        float length = row ? size.x : size.y;
        // In a row 400 wide with gap 10 and no padding, two children of 100 with shares 1 and 3
        // use 210. The spare 190 splits into 47.5 and 142.5, giving lengths 147.5 and 242.5.
        if (shares > 0) length += spare * std::max(0.0f, flexible) / shares;
        float across = row ? size.y : size.x;
        if (align == LayoutAlign::Stretch) across = crossSpace;
        const float crossAt = Place(align, crossStart, crossSpace, across);
        Vector2 position, childSize;
        if (row) {
            position = {pen, crossAt};
            childSize = {length, across};
        } else {
            // Turns the downward pen into a lower edge with y up: height 300, pen 20 and length 50
            // give 230.
            position = {crossAt, r.height - pen - length};
            childSize = {across, length};
        }
        // With anchors and pivot at the lower-left corner, the anchored position is the child's
        // lower-left corner and the size delta its full size, as computed above.
        child.SetAnchors(Vector2::zero(), Vector2::zero());
        child.SetPivot(Vector2::zero());
        if (!(child.anchoredPosition() == position)) child.SetAnchoredPosition(position);
        if (!(child.sizeDelta() == childSize)) child.SetSizeDelta(childSize);
        pen += length + gap;
    });
}

void LayoutGroup::ArrangeGrid(RectTransform& own) const {
    const Rect& r = own.rect();
    const int perRow = std::max(1, columns);
    const float rowWidth =
        static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x;
    // The block is aligned as if its first row were full, so a short last row starts at the same
    // left edge. Wanted sizes, flexible shares and `justify` play no part in a grid.
    const float left = Place(align, padding[0], r.width - padding[0] - padding[2], rowWidth);
    int index = 0;
    ForEachChild(own, [&](RectTransform& child, Vector2, float) {
        const int column = index % perRow, line = index / perRow;
        const Vector2 position{left + static_cast<float>(column) * (cellSize.x + spacing.x),
                               r.height - padding[3] - static_cast<float>(line + 1) * cellSize.y -
                                   static_cast<float>(line) * spacing.y};
        child.SetAnchors(Vector2::zero(), Vector2::zero());
        child.SetPivot(Vector2::zero());
        if (!(child.anchoredPosition() == position)) child.SetAnchoredPosition(position);
        if (!(child.sizeDelta() == cellSize)) child.SetSizeDelta(cellSize);
        ++index;
    });
}
