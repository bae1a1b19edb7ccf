/*
 * Derives lap and race times by subtracting stored start times from the game time passed in.
 */
#include "race/LapTiming.h"

#include "engine/math/Mathf.h"

void LapTiming::StartRace(float now) {
    m_StartRaceTime = now;
    m_StartCurrentLapTime = now;
}

void LapTiming::Step(float now, bool advanceTotal) {
    m_CurrentLapTime = now - m_StartCurrentLapTime;
    if (advanceTotal) m_TotalRaceTime = now - m_StartRaceTime;
}

void LapTiming::FinishLap(int finishedLap, float now) {
    // Lap 0 is ignored: it neither sets a best time nor restarts the lap clock.
    if (finishedLap == 0) return;
    if (m_CurrentLapTime < m_BestLapTime || Mathf::Approximately(m_BestLapTime, 0))
        m_BestLapTime = m_CurrentLapTime;
    m_StartCurrentLapTime = now;
}
