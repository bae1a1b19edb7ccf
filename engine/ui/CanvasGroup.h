#pragma once
// Fades and locks a whole subtree at once: its alpha multiplies every graphic below it, and while it
// is not interactable (or does not block pointers) nothing below it takes pointers or focus. Window
// animations use it, so a window that is fading out cannot be clicked.
#include "engine/core/Behaviour.h"

class Transform;

class CanvasGroup final : public Behaviour {
public:
    CanvasGroup() = default;

    float alpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool interactable() const { return m_Interactable; }
    // A change restyles the selectables below at once (a window unlocked by its show looks unlocked).
    void SetInteractable(bool interactable);
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }

    // False when an enabled group on `transform` or above it is not interactable.
    static bool AllowsInteraction(const Transform& transform);

private:
    float m_Alpha = 1;            // multiplies the subtree's colours
    bool m_Interactable = true;   // the subtree's selectables take focus and clicks
    bool m_BlocksRaycasts = true; // the subtree's graphics catch pointers
};
