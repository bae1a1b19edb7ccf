#pragma once
// Keyboard and gamepad browsing of the track and car windows: a step on the press edge of "Horizontal"
// (right: next, left: previous) and a confirm on the press edge of "Submit". Both start as held, so the
// key that opened a window does not also confirm in it; a window that opens marks Submit held again.
#include "engine/math/Mathf.h"

class BrowseInput {
public:
    // What one frame asks for: a step (+1 next, -1 previous, 0 none) and a confirm, possibly both.
    struct Action {
        int step = 0;
        bool submit = false;
        bool operator==(const Action&) const = default;
    };

    // The window opened: the Submit key still down from the press that opened it is not a confirm.
    void MarkSubmitHeld() { m_SubmitIsPressed = true; }

    // One frame's axis values (only while the window is the stack's current one).
    Action Read(float horizontal, float submit) {
        Action action;
        if (!Mathf::Approximately(horizontal, 0)) {
            if (!m_HorizontalIsPressed) action.step = horizontal > 0 ? 1 : -1;
            m_HorizontalIsPressed = true;
        } else {
            m_HorizontalIsPressed = false;
        }
        if (!Mathf::Approximately(submit, 0)) {
            action.submit = !m_SubmitIsPressed;
            m_SubmitIsPressed = true;
        } else {
            m_SubmitIsPressed = false;
        }
        return action;
    }

private:
    bool m_HorizontalIsPressed = true; // both start held: nothing happens until a release
    bool m_SubmitIsPressed = true;
};
