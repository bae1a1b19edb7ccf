#pragma once
// Holds frames to a target rate by sleeping the rest of each frame's time slot; falls back in step after
// a slow frame instead of rushing to catch up.
#include <chrono>

class FramePacer {
public:
    // Waits until the next frame is due at `framesPerSecond`; returns at once for 0 or less.
    void Wait(int framesPerSecond);

private:
    std::chrono::steady_clock::time_point m_Next{};
};
