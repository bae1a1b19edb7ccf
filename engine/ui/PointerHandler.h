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
    // A pointer that went down on this handler moved (wherever it is now).
    virtual void OnDrag(const PointerEventData&) {}

protected:
    PointerHandler() = default;
};
