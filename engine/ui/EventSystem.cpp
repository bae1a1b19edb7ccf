/*
 * Follows each pointer in a slot of a fixed array and turns its raw downs, moves and ups into
 * calls on the widgets it meets. A position is resolved by RaycastAll to a graphic and by
 * HandlerOf to the nearest handler at or above it; the slot remembers the pressed, hovered and
 * dragging handlers between calls. Focus and capture are separate: moves and submits go to the
 * focused widget, while text, editing keys and the first chance at a back press go to the
 * capturing one. State is updated before most callbacks, since a widget may call back in or
 * disable things.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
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

// Pointers still in use are released first, so pressed widgets get their up and hovered ones their
// exit. The current system is cleared only if it is this one, as another may have been enabled
// later.
void EventSystem::OnDisable() {
    for (Pointer& pointer : m_Pointers)
        if (pointer.used) Release(pointer);
    SetSelected(nullptr);
    if (Current() == this) Current() = nullptr;
}

// Returns the slot that already follows this id, else claims the first free one if asked to. The
// whole array is searched before claiming, because the id may sit behind a free slot; null means
// unknown or full.
EventSystem::Pointer* EventSystem::Find(int pointerId, bool claim) {
    Pointer* free = nullptr;
    for (Pointer& pointer : m_Pointers) {
        if (pointer.used && pointer.data.pointerId == pointerId) return &pointer;
        if (!pointer.used && !free) free = &pointer;
    }
    if (!claim || !free) return nullptr;
    *free = Pointer{};
    free->used = true;
    free->data.pointerId = pointerId;
    return free;
}

// Each canvas is laid out just before its hit test and the search ends at the first hit, so
// canvases below it are not refreshed by this call.
Graphic* EventSystem::RaycastAll(const Vector2& position) {
    const auto& canvases = Canvas::ActiveCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->UpdateLayout();
        if (Graphic* hit = (*it)->Raycast(position)) return hit;
    }
    return nullptr;
}

PointerHandler* EventSystem::HandlerAt(const Vector2& position) {
    return HandlerOf(RaycastAll(position));
}

// Climbs from the graphic to its ancestors, so a hit on a label inside a button finds the button.
PointerHandler* EventSystem::HandlerOf(Graphic* hit) {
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
    // Stored before the callbacks, so a nested call compares with the new handler and does not
    // send the same exit twice.
    pointer.hover = over;
    if (was) was->OnPointerExit(pointer.data);
    if (over) over->OnPointerEnter(pointer.data);
}

// Ends whatever the pointer was doing: up and end of drag only if it is down, then exit. The slot
// is blanked last because the callbacks still read its data.
void EventSystem::Release(Pointer& pointer) {
    if (PointerHandler* press = pointer.press.Get(); press && pointer.down) press->OnPointerUp(pointer.data);
    if (PointerHandler* drag = pointer.drag.Get(); drag && pointer.down) drag->OnEndDrag(pointer.data);
    Hover(pointer, nullptr);
    pointer = Pointer{};
}

void EventSystem::PointerDown(int pointerId, const Vector2& position) {
    Pointer* pointer = Find(pointerId, true);
    if (!pointer) return; // more fingers than we follow
    if (pointer->down) {  // the up got lost: finish that press first
        Release(*pointer);
        // Release has blanked the slot, so it must be claimed again under this id.
        pointer = Find(pointerId, true);
    }
    pointer->down = true;
    pointer->data.delta = position - pointer->data.position;
    pointer->data.position = pointer->data.pressPosition = position;
    Graphic* hit = RaycastAll(position);
    // Taken from the graphic and not the handler, so a plain panel that catches pointers also
    // counts as a widget.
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
    if (!pointer->down) return;
    // Measured from the press point, not the last position: a move of 9 across and 12 down is 15
    // pixels and offers the drag, exactly 12 does not. While no handler accepts, the offer is
    // repeated on later moves.
    if (!pointer->drag && (position - pointer->data.pressPosition).magnitude() > DragThreshold)
        OfferDrag(*pointer);
    if (PointerHandler* drag = pointer->drag.Get())
        drag->OnDrag(pointer->data);
    else if (PointerHandler* press = pointer->press.Get())
        press->OnDrag(pointer->data);
}

// OnBeginDrag answers whether the handler takes the drag. The pressed one is asked first, then the
// handlers on its ancestors, nearest object first; those still have to be active and enabled.
void EventSystem::OfferDrag(Pointer& pointer) {
    PointerHandler* press = pointer.press.Get();
    if (!press) return;
    if (press->OnBeginDrag(pointer.data)) { // a widget that drags itself (a slider) keeps its press
        pointer.drag = press;
        return;
    }
    for (Transform* t = press->transform()->parent(); t; t = t->parent())
        for (const auto& component : t->gameObject()->components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (!handler || !handler->isActiveAndEnabled() || !handler->OnBeginDrag(pointer.data)) continue;
            pointer.drag = handler;
            pointer.press.Reset(); // the widget below is not clicked now
            // The widget that lost the press gets its up now, since PointerUp will no longer find
            // it and it would stay pressed.
            press->OnPointerUp(pointer.data);
            return;
        }
}

void EventSystem::PointerUp(int pointerId, const Vector2& position) {
    Pointer* pointer = Find(pointerId, false);
    if (!pointer || !pointer->down) return;
    pointer->data.delta = position - pointer->data.position;
    pointer->data.position = position;
    PointerHandler* press = pointer->press.Get();
    PointerHandler* over = HandlerAt(position);
    // Press and target were read above, so the slot can be cleared before the callbacks. With down
    // already false, the Release for a touch below sends no second up or end of drag.
    pointer->down = false;
    pointer->press.Reset();
    if (PointerHandler* drag = pointer->drag.Get()) drag->OnEndDrag(pointer->data);
    pointer->drag.Reset();
    if (press) press->OnPointerUp(pointer->data);
    // Checked again here because the end of drag or the up may just have disabled the widget. A
    // widget that dragged itself is still clicked when let go over itself.
    if (press && press == over && press->isActiveAndEnabled()) press->OnPointerClick(pointer->data);
    if (pointer->data.isTouch())
        Release(*pointer); // a lifted finger hovers nothing
    else
        Hover(*pointer, over);
}

// With nothing focused and no scope naming a first focus, moves and presses do nothing: in a race the
// arrows steer, and focusing a HUD button here would let the next Submit (space is also the hand brake)
// press it. A menu names its first focus, so the first arrow or press there lands on it.
Selectable* EventSystem::FocusOrDefault() {
    if (Selectable* focused = selected(); focused && focused->IsInteractable()) return focused;
    return nullptr;
}

// A focused widget that is not interactable counts as no focus, so the move then goes to the
// scope's first focus. That move only sets the focus and does not step on from it.
void EventSystem::Navigate(MoveDirection direction) {
    if (Selectable* focused = FocusOrDefault()) {
        focused->OnMove(direction);
        return;
    }
    if (Selectable* first = FocusScope::DefaultFocus()) SetSelected(first);
}

void EventSystem::Submit() {
    if (Selectable* focused = FocusOrDefault())
        focused->OnSubmit();
    else if (Selectable* first = FocusScope::DefaultFocus())
        SetSelected(first);
}

void EventSystem::Back() {
    if (Selectable* capturing = capture();
        capturing && capturing->isActiveAndEnabled() && capturing->OnCancel())
        return;
    // Stamped before the event, so BackPressed already reads true inside the listeners.
    m_BackFrame = Engine::Current().time().frameCount();
    onBack.Invoke();
}

bool EventSystem::BackPressed() const {
    return m_BackFrame >= 0 && m_BackFrame == Engine::Current().time().frameCount();
}

// Starts at the hit graphic and climbs until a handler's OnScroll returns true, so a widget that
// has no use for the wheel passes it on to a list around it.
void EventSystem::Scroll(const Vector2& position, float notches) {
    Graphic* hit = RaycastAll(position);
    PointerEventData data;
    data.position = data.pressPosition = position;
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        for (const auto& component : t->gameObject()->components())
            if (auto* handler = dynamic_cast<PointerHandler*>(component.get());
                handler && handler->isActiveAndEnabled() && handler->OnScroll(data, notches))
                return;
}

void EventSystem::TypeText(std::string_view utf8) {
    if (Selectable* capturing = capture(); capturing && capturing->isActiveAndEnabled())
        capturing->OnText(utf8);
}

void EventSystem::EditKey(KeyCode key) {
    if (Selectable* capturing = capture(); capturing && capturing->isActiveAndEnabled())
        capturing->OnEditKey(key);
}

// Replaces the previous capture without telling either widget.
void EventSystem::SetCapture(Selectable* selectable) {
    m_Capture = selectable;
}

bool EventSystem::KeyboardCaptured() const {
    const Selectable* capturing = capture();
    return capturing && capturing->isActiveAndEnabled() && capturing->WantsKeyboard();
}

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* was = selected();
    if (was == selectable) return;
    // Set before the callbacks, so selected() gives the new widget in both; the old one is told
    // first. Selecting the focused widget again calls neither.
    m_Selected = selectable;
    if (was) was->OnDeselect();
    if (selectable) selectable->OnSelect();
}

// Reads what the down recorded: a finger that slid off its widget still counts, and a pointer that
// is up does not.
bool EventSystem::IsPointerOverWidget(int pointerId) const {
    for (const Pointer& pointer : m_Pointers)
        if (pointer.used && pointer.down && pointer.data.pointerId == pointerId) return pointer.overWidget;
    return false;
}
