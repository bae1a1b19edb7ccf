#pragma once
// A list of rows taller than its view: the rows sit in a column inside the content rect, which slides
// up and down behind the list's clipped rect. Rows scroll by the mouse wheel, by dragging (a drag that
// starts on a row's button scrolls instead of clicking it) and by fingers; moving the focus onto a row
// out of view scrolls it in.
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

class RectTransform;
class Selectable;

class ScrollList final : public PointerHandler {
public:
    static constexpr std::string_view WidgetTypeName = "ScrollList";
    ScrollList() = default;

    // Rows go here (it lays them out in a column).
    RectTransform* content() const { return m_Content.Get(); }
    void SetContent(RectTransform* content) { m_Content = content; }
    // Removes every row now.
    void Clear();
    // Scrolls the least that brings `row` (in the content) fully into view.
    void ScrollTo(const RectTransform& row);
    // 0 shows the top of the content, 1 its bottom.
    float normalizedPosition() const;
    void SetNormalizedPosition(float position);
    // How far the content is scrolled from the top, units, and the most it can be.
    float offset() const { return m_Offset; }
    float maxOffset() const;
    // Units one mouse-wheel notch scrolls.
    float wheelStep = 90;

    bool OnBeginDrag(const PointerEventData&) override { return true; }
    void OnDrag(const PointerEventData& e) override;
    bool OnScroll(const PointerEventData& e, float notches) override;

protected:
    void LateUpdate() override;

private:
    void SetOffset(float offset);
    float PixelsPerUnit() const;

    Ref<RectTransform> m_Content;
    float m_Offset = 0;         // units from the top
    Ref<Selectable> m_Followed; // the focused row last brought into view
};
