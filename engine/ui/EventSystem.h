#pragma once
// Turns raw pointer, touch and navigation input into widget events: finds the widget under each
// pointer (canvases from the top, widgets from the top), sends enter/exit, down, up and click (down and up
// over the same handler), and keeps the keyboard and gamepad focus (move, submit).
// Input arrives through the calls below: UiInputFeed forwards the input layer's devices each frame,
// and tests call them directly. Screen pixels, origin lower-left. One event system is current at a
// time: the one enabled last.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/PointerEventData.h"

#include <array>
#include <string_view>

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
    // Keyboard and gamepad: move the focus, press the focused widget. With nothing focused they give the
    // focus to the first focus of the latest focus scope that names one, else they do nothing.
    void Navigate(MoveDirection direction);
    void Submit();
    // Escape or gamepad B. The capturing widget may use it up (closing its list, cancelling an edit);
    // otherwise onBack is raised and BackPressed() reads true for the rest of the frame.
    void Back();
    bool BackPressed() const;
    Event<> onBack;
    // The mouse wheel at a screen point, notches.
    void Scroll(const Vector2& position, float notches);
    // Typed text (UTF-8) and editing keys (Backspace, Delete, arrows, Home, End, Return) for the
    // capturing widget; nothing happens without one.
    void TypeText(std::string_view utf8);
    void EditKey(KeyCode key);

    // The widget that takes back presses, text and editing keys first (one at a time; null for none).
    Selectable* capture() const { return m_Capture.Get(); }
    void SetCapture(Selectable* selectable);
    // The capturing widget wants the physical keyboard: arrows and Return go to it, not to the focus.
    bool KeyboardCaptured() const;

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
        Ref<PointerHandler> drag;  // handler above the press that took the drag over
    };
    Pointer* Find(int pointerId, bool claim);
    PointerHandler* HandlerAt(const Vector2& position);
    // The first enabled handler on the hit graphic's object or above it.
    static PointerHandler* HandlerOf(Graphic* hit);
    void Hover(Pointer& pointer, PointerHandler* over);
    void Release(Pointer& pointer);
    // Hands a pointer's drag to the first handler above its press that takes it.
    void OfferDrag(Pointer& pointer);
    // The focus target when none is set, or null.
    Selectable* FocusOrDefault();

    std::array<Pointer, MaxPointers> m_Pointers;
    // Pixels a pointer moves from where it went down before a list above the widget may take the drag.
    static constexpr float DragThreshold = 12;

    Ref<Selectable> m_Selected; // keyboard and gamepad focus
    Ref<Selectable> m_Capture;  // takes back, text and editing keys first
    int m_BackFrame = -1;       // frame of the last back nobody used up
};
