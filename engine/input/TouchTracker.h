#pragma once
// Follows the fingers on the screen and gives each frame's touches with their phases: Began in the
// frame a finger lands, Moved or Stationary while it stays, Ended in the frame after it lifts (a tap
// inside one frame reads Began, then Ended the next frame). Fixed capacity: no allocation.
#include "engine/input/Touch.h"

#include <array>

class TouchTracker {
public:
    static constexpr int MaxTouches = 10;

    // Device events between frames. A finger beyond the capacity is ignored; unknown ids are ignored.
    void Down(int fingerId, const Vector2& position);
    void Move(int fingerId, const Vector2& position);
    void Up(int fingerId, const Vector2& position);
    // Lifts every finger (focus lost, emulation switched off).
    void Cancel();
    // Starts a frame: builds this frame's touches from the events since the previous Latch.
    void Latch();

    int touchCount() const { return m_Count; }
    // In the order the fingers landed; `index` must be below touchCount().
    const Touch& GetTouch(int index) const { return m_Touches[index]; }

private:
    struct Finger {
        int id = 0;
        Vector2 position;          // newest position from the device
        Vector2 reported;          // position in the previous frame's view
        bool reportedOnce = false; // Began has been shown
        bool lifted = false;       // the device reported it up
        bool moved = false;        // moved since the previous Latch
        bool endShown = false;     // Ended has been shown: leaves at the next Latch
    };
    Finger* Find(int fingerId);

    std::array<Finger, MaxTouches> m_Fingers{};
    int m_FingerCount = 0;
    std::array<Touch, MaxTouches> m_Touches{};
    int m_Count = 0;
};
