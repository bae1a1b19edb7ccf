/*
 * Turns raw finger events into a steady per-frame list. Down, Move and Up edit the finger records
 * as events arrive, and Latch copies those records into the touches that readers see, so the
 * visible list changes only at Latch. A lifted finger keeps its record until its end has been
 * shown.
 */
#include "engine/input/TouchTracker.h"

// Skips lifted fingers, so an id that lands again before its old record leaves gets a record of
// its own.
TouchTracker::Finger* TouchTracker::Find(int fingerId) {
    for (int i = 0; i < m_FingerCount; ++i)
        if (m_Fingers[i].id == fingerId && !m_Fingers[i].lifted) return &m_Fingers[i];
    return nullptr;
}

void TouchTracker::Down(int fingerId, const Vector2& position) {
    // Lifted records that have not left yet still count towards the capacity.
    if (Find(fingerId) || m_FingerCount == MaxTouches) return;
    Finger& finger = m_Fingers[m_FingerCount++];
    finger = Finger{};
    finger.id = fingerId;
    finger.position = position;
    finger.reported = position;
}

void TouchTracker::Move(int fingerId, const Vector2& position) {
    if (Finger* finger = Find(fingerId)) {
        finger->moved = finger->moved || !(finger->position == position);
        finger->position = position;
    }
}

void TouchTracker::Up(int fingerId, const Vector2& position) {
    if (Finger* finger = Find(fingerId)) {
        // Must come before lifted is set, because Find would no longer return this finger.
        Move(fingerId, position);
        finger->lifted = true;
    }
}

void TouchTracker::Cancel() {
    for (int i = 0; i < m_FingerCount; ++i)
        m_Fingers[i].lifted = true;
}

void TouchTracker::Latch() {
    // Fingers whose Ended was shown last frame leave; the rest keep their landing order.
    int kept = 0;
    for (int i = 0; i < m_FingerCount; ++i) {
        if (!m_Fingers[i].endShown) m_Fingers[kept++] = m_Fingers[i];
    }
    m_FingerCount = kept;

    m_Count = m_FingerCount;
    for (int i = 0; i < m_FingerCount; ++i) {
        Finger& finger = m_Fingers[i];
        Touch& touch = m_Touches[i];
        touch.fingerId = finger.id;
        touch.position = finger.position;
        // reported starts at the landing spot, so a finger that lands at x 100 and reaches 110
        // before Latch reads Began with a delta of 10.
        touch.deltaPosition = finger.position - finger.reported;
        if (!finger.reportedOnce)
            touch.phase = TouchPhase::Began;
        else if (finger.lifted) {
            touch.phase = TouchPhase::Ended;
            finger.endShown = true;
        } else
            touch.phase = finger.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        finger.reportedOnce = true;
        finger.reported = finger.position;
        finger.moved = false;
    }
}
