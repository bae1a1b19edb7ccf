#pragma once
// A widget that takes pointers and focus: interactable or not, tints its target graphic with the colour
// of its state (normal, highlighted, pressed, selected, disabled), and hands keyboard and gamepad focus
// to its neighbours. Buttons and other controls derive from it.
#include "engine/input/KeyCode.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/PointerHandler.h"

#include <string_view>
#include <vector>

class Graphic;
class RectTransform;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public PointerHandler {
public:
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    Graphic* targetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    // A graphic (a ring around the widget) shown exactly while the widget has the keyboard/gamepad focus.
    Graphic* focusMark() const { return m_FocusMark.Get(); }
    void SetFocusMark(Graphic* mark);
    const ColorBlock& colors() const { return m_Colors; }
    // Applies at once (no fade), as a shop button that changes its look expects.
    void SetColors(const ColorBlock& colors);
    const Navigation& navigation() const { return m_Navigation; }
    void SetNavigation(const Navigation& navigation) { m_Navigation = navigation; }

    // Active, interactable, and a pointer is held down on it (even if it slid off since).
    bool IsPressed() const;
    // Interactable, active, and no canvas group above it locks it (a window fading out).
    bool IsInteractable() const;
    SelectionState currentSelectionState() const { return m_State; }
    RectTransform* rectTransform() const;

    // Takes the event system's focus.
    void Select();
    // The selectable focus moves to from here in `direction` (navigation rules applied), or null.
    Selectable* FindSelectable(MoveDirection direction) const;

    // Focus, from the event system.
    virtual void OnSelect();
    virtual void OnDeselect();
    // Submit (Return, gamepad A) while focused.
    virtual void OnSubmit() {}
    // A navigation move while focused: hands the focus on (sliders use some moves themselves).
    virtual void OnMove(MoveDirection direction);
    // While this widget holds the event system's capture (an open list, a text being edited):
    // back asks it first (true: used up), typed text and editing keys come to it.
    virtual bool OnCancel() { return false; }
    virtual void OnText(std::string_view) {}
    virtual bool OnEditKey(KeyCode) { return false; }
    // True while it takes the physical keyboard (the arrows edit rather than move the focus).
    virtual bool WantsKeyboard() const { return false; }

    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    // Enabled selectables in the order they were enabled.
    static const std::vector<Selectable*>& AllSelectables();

    // Takes the look of its state again (after a group above it locked or unlocked it).
    void RefreshState() { UpdateState(true); }

protected:
    Selectable() = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Works out the state and tints the target graphic (faded unless `instant`).
    void UpdateState(bool instant);

private:
    Selectable* FindAutomatic(const Vector2& direction) const;

    bool m_Interactable = true;
    Ref<Graphic> m_TargetGraphic; // tinted with the state colour; the graphic on this object by default
    Ref<Graphic> m_FocusMark;     // shown while focused
    ColorBlock m_Colors;
    Navigation m_Navigation;
    int m_PointersDown = 0;      // pointers that went down on it and are still down
    int m_PointersInside = 0;    // pointers over it
    bool m_HasSelection = false; // holds the event system's focus
    SelectionState m_State = SelectionState::Normal;
};
