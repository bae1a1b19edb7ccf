#pragma once
// Turns raw pointer, touch and navigation input into widget events: finds the widget under each
// pointer (canvases from the top, widgets from the top), sends enter/exit, down, up and click (down and up
// over the same handler), and keeps the keyboard and gamepad focus (move, submit).
// Input arrives through the calls below: UiInputFeed forwards the input layer's devices each frame,
// and tests call them directly. Screen pixels, origin lower-left. One event system is current at a
// time: the one enabled last.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/PointerEventData.h"

#include <array>

class Graphic;
class PointerHandler;
class Selectable;

class EventSystem final : public Behaviour {
public:
    EventSystem() = default;
    static EventSystem* current();

    // Pointers: the mouse passes PointerEventData::MousePointerId, a finger its id.
    void PointerDown(int pointerId, const Vector2& position);
    void PointerMove(int pointerId, const Vector2& position);
    void PointerUp(int pointerId, const Vector2& position);
    // Keyboard and gamepad: move the focus, press the focused widget. With nothing focused they do nothing.
    void Navigate(MoveDirection direction);
    void Submit();

    Selectable* selected() const { return m_Selected.Get(); }
    void SetSelected(Selectable* selectable);

    // The topmost pointer-catching graphic at a screen point over every canvas (layouts refreshed first).
    Graphic* RaycastAll(const Vector2& position);
    // Whether a pointer that is down went down over a widget (game code ignores such touches).
    bool IsPointerOverWidget(int pointerId) const;

    // Pointers followed at once: the mouse and ten fingers.
    static constexpr int MaxPointers = 11;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        bool used = false;
        bool down = false;
        bool overWidget = false; // went down over a graphic that catches pointers
        PointerEventData data;
        Ref<PointerHandler> press; // handler it went down on
        Ref<PointerHandler> hover; // handler it is over
    };
    Pointer* Find(int pointerId, bool claim);
    PointerHandler* HandlerAt(const Vector2& position);
    // The first enabled handler on the hit graphic's object or above it.
    static PointerHandler* HandlerOf(Graphic* hit);
    void Hover(Pointer& pointer, PointerHandler* over);
    void Release(Pointer& pointer);

    std::array<Pointer, MaxPointers> m_Pointers;
    Ref<Selectable> m_Selected; // keyboard and gamepad focus
};
