#pragma once
// Held / went down / went up state of a fixed set of buttons (keys, gamepad or mouse buttons).
// Device events arrive between frames through Press and Release; Latch turns them into the frame's
// view, so a press and release inside one frame still reads as down and up in the next frame.
#include <array>
#include <cstdint>

template <int N> class ButtonSet {
public:
    void Press(int button) {
        if (!Valid(button) || m_Raw[button]) return;
        m_Raw[button] = 1;
        m_PendingDown[button] = 1;
    }
    void Release(int button) {
        if (!Valid(button) || !m_Raw[button]) return;
        m_Raw[button] = 0;
        m_PendingUp[button] = 1;
    }
    // Releases everything held (a device was unplugged or the window lost focus).
    void ReleaseAll() {
        for (int b = 0; b < N; ++b)
            Release(b);
    }
    // Starts a frame: the events since the previous Latch become this frame's downs and ups.
    void Latch() {
        m_Down = m_PendingDown;
        m_Up = m_PendingUp;
        m_Held = m_Raw;
        m_PendingDown.fill(0);
        m_PendingUp.fill(0);
    }

    bool Held(int button) const { return Valid(button) && m_Held[button]; }
    bool Down(int button) const { return Valid(button) && m_Down[button]; }
    bool Up(int button) const { return Valid(button) && m_Up[button]; }
    bool AnyHeld() const {
        for (std::uint8_t held : m_Held)
            if (held) return true;
        return false;
    }
    bool AnyDown() const {
        for (std::uint8_t down : m_Down)
            if (down) return true;
        return false;
    }

private:
    static bool Valid(int button) { return button >= 0 && button < N; }
    using Flags = std::array<std::uint8_t, N>;
    Flags m_Raw{};         // held on the device now
    Flags m_PendingDown{}; // pressed since the last Latch
    Flags m_PendingUp{};   // released since the last Latch
    Flags m_Held{};        // this frame's view
    Flags m_Down{};
    Flags m_Up{};
};
