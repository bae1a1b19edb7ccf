#include "engine/render/FramePacer.h"

#include <thread>

// Keeps a running deadline in m_Next and advances it one period per call, so small delays do not
// accumulate.
void FramePacer::Wait(int framesPerSecond) {
    using Clock = std::chrono::steady_clock;
    if (framesPerSecond <= 0) return;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    auto now = Clock::now();
    // At 50 fps the period is 20 ms: 5 ms late keeps the old beat, 30 ms late restarts it from
    // now.
    if (m_Next == Clock::time_point{} || now > m_Next + period) m_Next = now;
    if (now < m_Next) {
        // Sleep most of the gap, then yield-spin the last millisecond for an even beat.
        const auto coarse = m_Next - now - std::chrono::milliseconds(1);
        if (coarse > Clock::duration::zero()) std::this_thread::sleep_for(coarse);
        while (Clock::now() < m_Next)
            std::this_thread::yield();
    }
    m_Next += period;
}
