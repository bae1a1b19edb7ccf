/*
 * Turns pointer and navigation input into calls on widgets. Each pointer occupies a slot that
 * remembers what it hovers and what it pressed. Its events cast into the canvases, climb from the
 * graphic hit to a handler, and update the hover. Drags and the release go to the widget that took
 * the press, wherever the pointer is by then. Focus is kept apart from the slots: a press
 * elsewhere clears it, while moves and submits go to it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {
EventSystem*& Current() {
    static EventSystem* current = nullptr;
    return current;
}
} // namespace

EventSystem* EventSystem::current() {
    return Current();
}

void EventSystem::OnEnable() {
    Current() = this;
}

void EventSystem::OnDisable() {
    for (Pointer& pointer : m_Pointers)
        if (pointer.used) Release(pointer);
    SetSelected(nullptr);
    // A system enabled later may already be the current one and must stay so.
    if (Current() == this) Current() = nullptr;
}

EventSystem::Pointer* EventSystem::Find(int pointerId, bool claim) {
    Pointer* free = nullptr;
    for (Pointer& pointer : m_Pointers) {
        // The search goes on past a free slot, since the pointer's own slot may come after it.
        if (pointer.used && pointer.data.pointerId == pointerId) return &pointer;
        if (!pointer.used && !free) free = &pointer;
    }
    if (!claim || !free) return nullptr;
    *free = Pointer{};
    free->used = true;
    free->data.pointerId = pointerId;
    return free;
}

Graphic* EventSystem::RaycastAll(const Vector2& position) {
    const auto& canvases = Canvas::ActiveCanvases();
    // Goes from the topmost canvas down. Each is laid out just before its hit test, and those
    // below a hit are skipped.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->UpdateLayout();
        if (Graphic* hit = (*it)->Raycast(position)) return hit;
    }
    return nullptr;
}

PointerHandler* EventSystem::HandlerAt(const Vector2& position) {
    return HandlerOf(RaycastAll(position));
}

PointerHandler* EventSystem::HandlerOf(Graphic* hit) {
    // A hit on a label inside a button, say, climbs to the button when the label has no handler;
    // disabled handlers are passed over.
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        for (const auto& component : t->gameObject()->components())
            if (auto* handler = dynamic_cast<PointerHandler*>(component.get());
                handler && handler->isActiveAndEnabled())
                return handler;
    return nullptr; // nothing hit, or a graphic with no handler above it swallowed the pointer
}

void EventSystem::Hover(Pointer& pointer, PointerHandler* over) {
    PointerHandler* was = pointer.hover.Get();
    if (was == over) return;
    // Stored before the callbacks, so a call that comes back here from one of them sees the new
    // hover.
    pointer.hover = over;
    if (was) was->OnPointerExit(pointer.data);
    if (over) over->OnPointerEnter(pointer.data);
}

void EventSystem::Release(Pointer& pointer) {
    // Ends a press without a click. The slot is cleared last because the callbacks still receive
    // its data.
    if (PointerHandler* press = pointer.press.Get(); press && pointer.down) press->OnPointerUp(pointer.data);
    Hover(pointer, nullptr);
    pointer = Pointer{};
}

void EventSystem::PointerDown(int pointerId, const Vector2& position) {
    Pointer* pointer = Find(pointerId, true);
    if (!pointer) return; // more fingers than we follow
    if (pointer->down) {  // the up got lost: finish that press first
        Release(*pointer);
        // Release has freed the slot, so one has to be claimed again.
        pointer = Find(pointerId, true);
    }
    pointer->down = true;
    pointer->data.delta = position - pointer->data.position;
    pointer->data.position = pointer->data.pressPosition = position;
    Graphic* hit = RaycastAll(position);
    pointer->overWidget = hit != nullptr;
    PointerHandler* over = HandlerOf(hit);
    Hover(*pointer, over);
    // Pressing anything but the focused widget takes the focus away; a selectable then takes it itself.
    if (Selectable* focused = selected(); focused && over != focused) SetSelected(nullptr);
    pointer->press = over;
    if (over) over->OnPointerDown(pointer->data);
}

void EventSystem::PointerMove(int pointerId, const Vector2& position) {
    const bool mouse = pointerId == PointerEventData::MousePointerId;
    Pointer* pointer = Find(pointerId, mouse); // the mouse hovers while up; a finger exists only while down
    if (!pointer) return;
    pointer->data.delta = position - pointer->data.position;
    pointer->data.position = position;
    Hover(*pointer, HandlerAt(position));
    if (PointerHandler* press = pointer->press.Get(); press && pointer->down) press->OnDrag(pointer->data);
}

void EventSystem::PointerUp(int pointerId, const Vector2& position) {
    Pointer* pointer = Find(pointerId, false);
    if (!pointer || !pointer->down) return;
    pointer->data.delta = position - pointer->data.position;
    pointer->data.position = position;
    PointerHandler* press = pointer->press.Get();
    PointerHandler* over = HandlerAt(position);
    // The press is cleared before the callbacks, so a release started from one of them, such as by
    // disabling this system, sends no second OnPointerUp.
    pointer->down = false;
    pointer->press.Reset();
    if (press) press->OnPointerUp(pointer->data);
    // Letting go over another widget gives an up but no click. The enabled state is asked here
    // because OnPointerUp may have changed it.
    if (press && press == over && press->isActiveAndEnabled()) press->OnPointerClick(pointer->data);
    if (pointer->data.isTouch())
        Release(*pointer); // a lifted finger hovers nothing
    else
        Hover(*pointer, over);
}

void EventSystem::Navigate(MoveDirection direction) {
    // With nothing focused a move does nothing: in a race the arrows steer, and focusing a HUD button
    // here would let the next Submit (space is also the hand brake) press it.
    Selectable* focused = selected();
    if (!focused || !focused->IsInteractable()) return;
    focused->OnMove(direction);
}

void EventSystem::Submit() {
    if (Selectable* focused = selected(); focused && focused->IsInteractable()) focused->OnSubmit();
}

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* was = selected();
    if (was == selectable) return;
    // Set first, so both callbacks already see the new focus; the old widget is told before the
    // new one.
    m_Selected = selectable;
    if (was) was->OnDeselect();
    if (selectable) selectable->OnSelect();
}

// Tells what the press landed on, not what lies under the pointer now. A graphic without a handler
// counts too, and a pointer that is not held down gives false.
bool EventSystem::IsPointerOverWidget(int pointerId) const {
    for (const Pointer& pointer : m_Pointers)
        if (pointer.used && pointer.down && pointer.data.pointerId == pointerId) return pointer.overWidget;
    return false;
}
