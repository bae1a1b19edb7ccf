#pragma once
// Places a widget's active children in a row, a column or a grid, so lists and button bars need no
// hand-computed positions. Runs inside the canvas layout, before the children are laid out: it sets
// their anchors, pivots and positions (and, when stretching, their size across), from their sizes.
#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"

class RectTransform;

enum class LayoutKind { Row, Column, Grid };
enum class LayoutAlign { Start, Center, End, Stretch };

// A child's wishes inside a layout group: its size (without one the group reads the child's size
// delta) and its share of the spare length. Needed by children that stretch or flex, whose size delta
// the group overwrites.
class LayoutElement final : public Behaviour {
public:
    LayoutElement() = default;
    Vector2 size;       // units
    float flexible = 0; // share of the spare length along a row or column
};

class LayoutGroup final : public Behaviour {
public:
    LayoutGroup() = default;

    LayoutKind kind = LayoutKind::Column;
    Vector2 spacing;                          // between children, units (x used by rows, y by columns)
    float padding[4]{};                       // left, bottom, right, top, units
    LayoutAlign align = LayoutAlign::Center;  // across the main axis
    LayoutAlign justify = LayoutAlign::Start; // along it (Stretch reads as Start)
    Vector2 cellSize{100, 100};               // grid cells, units
    int columns = 1;                          // grid cells per row
    bool fit = false;                         // own size along the main axis follows the children

    // Before the group's own layout: a fitting group sets its size delta from its children.
    void FitSize(RectTransform& own) const;
    // After it: places the children inside `own`'s rect.
    void Arrange(RectTransform& own) const;
    // The length the children need along the main axis, padding included, units.
    float ContentLength(const RectTransform& own) const;

private:
    void ArrangeLine(RectTransform& own) const;
    void ArrangeGrid(RectTransform& own) const;
};
