/*
 * Keeps one scroll offset, in the list's own units, and slides the content by writing it as the
 * content's anchored y. Wheel, drag, focus and direct positioning all end in SetOffset, which
 * clamps against the current content length. Pointer movement and world bounds are in screen
 * pixels, so they are divided by PixelsPerUnit first.
 */
#include "engine/ui/ScrollList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

float ScrollList::PixelsPerUnit() const {
    const auto* own = GetComponent<RectTransform>();
    const float height = own ? own->rect().height : 0;
    // A 400 unit view drawn 800 pixels high gives 2, so a 30 pixel drag scrolls 15 units. Without
    // a height the scale falls back to 1, which keeps the callers' divisions valid.
    return height > 0 ? own->WorldBounds().height / height : 1.0f;
}

float ScrollList::maxOffset() const {
    const auto* own = GetComponent<RectTransform>();
    const RectTransform* content = m_Content.Get();
    if (!own || !content) return 0;
    const auto* group = content->GetComponent<LayoutGroup>();
    const float length = group ? group->ContentLength(*content) : content->rect().height;
    // Content of 1000 in a view of 400 scrolls up to 600; content that fits gives 0, which also
    // keeps the clamp range in SetOffset valid.
    return std::max(0.0f, length - own->rect().height);
}

void ScrollList::SetOffset(float offset) {
    m_Offset = std::clamp(offset, 0.0f, maxOffset());
    if (RectTransform* content = m_Content.Get(); content && content->anchoredPosition().y != m_Offset)
        content->SetAnchoredPosition({content->anchoredPosition().x, m_Offset});
}

float ScrollList::normalizedPosition() const {
    const float most = maxOffset();
    return most > 0 ? m_Offset / most : 0.0f;
}

void ScrollList::SetNormalizedPosition(float position) {
    SetOffset(std::clamp(position, 0.0f, 1.0f) * maxOffset());
}

void ScrollList::Clear() {
    RectTransform* content = m_Content.Get();
    if (!content) return;
    Transform* t = content->transform();
    while (t->childCount() > 0)
        DestroyImmediate(t->GetChild(t->childCount() - 1)->gameObject());
    SetOffset(0);
}

void ScrollList::OnDrag(const PointerEventData& e) {
    SetOffset(m_Offset + e.delta.y / PixelsPerUnit()); // dragging up shows what is below
}

bool ScrollList::OnScroll(const PointerEventData&, float notches) {
    if (maxOffset() <= 0) return false;
    SetOffset(m_Offset - notches * wheelStep);
    return true;
}

void ScrollList::ScrollTo(const RectTransform& row) {
    const auto* own = GetComponent<RectTransform>();
    if (!own) return;
    const Rect view = own->WorldBounds(), shown = row.WorldBounds();
    const float scale = PixelsPerUnit();
    // The top edge is tested first, so a row taller than the view lines up at its top.
    if (shown.yMax() > view.yMax())
        SetOffset(m_Offset - (shown.yMax() - view.yMax()) / scale);
    else if (shown.yMin() < view.yMin())
        SetOffset(m_Offset + (view.yMin() - shown.yMin()) / scale);
}

void ScrollList::LateUpdate() {
    SetOffset(m_Offset); // rows added or removed change how far it may scroll
    EventSystem* events = EventSystem::current();
    Selectable* focused = events ? events->selected() : nullptr;
    // Following a focus once, when it changes, leaves the user free to scroll away from it
    // afterwards.
    if (!focused || m_Followed == focused) return;
    m_Followed = focused;
    RectTransform* content = m_Content.Get();
    // The focused widget may be nested deep inside a row, so its ancestors are searched for the
    // content.
    for (Transform* t = focused->transform(); t && content; t = t->parent())
        if (t == content->transform()) {
            ScrollTo(*focused->rectTransform());
            return;
        }
}
