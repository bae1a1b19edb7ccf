#pragma once
// A behaviour that hears pointers. The event system sends each pointer event to the first enabled
// handler on the hit graphic's object or above it; a graphic with no handler above it swallows the event.
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"

class PointerHandler : public Behaviour {
public:
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Down and up both over this handler.
    virtual void OnPointerClick(const PointerEventData&) {}
    // A pointer that went down on this handler moved (wherever it is now), or, once this handler took
    // over a drag from a widget below it, the dragging pointer moved.
    virtual void OnDrag(const PointerEventData&) {}
    // A pointer that went down on a widget below this one has moved far enough to be a drag: return true
    // to take it over (the widget below then loses the press, so it is not clicked). Scrolling lists do.
    virtual bool OnBeginDrag(const PointerEventData&) { return false; }
    virtual void OnEndDrag(const PointerEventData&) {}
    // The mouse wheel over this handler or a widget below it, notches (+ away from the user); return
    // true when used, else it goes on up.
    virtual bool OnScroll(const PointerEventData&, float) { return false; }

protected:
    PointerHandler() = default;
};
