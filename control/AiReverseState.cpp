/*
 * Decides when a car that gets no further should reverse or be reset. Forward steps time how long
 * it is stuck, and reverse steps reuse the same timer for the manoeuvre. A separate watch on best
 * progress catches cars that move without advancing.
 */
#include "control/AiReverseState.h"

#include <cmath>

AiReverseState::StuckAction AiReverseState::ForwardStep(const AiConfig& config, float vertical,
                                                        float speedKmh, float step, float now) {
    const bool stuck = vertical > StuckMinThrottle && std::fabs(speedKmh - m_PrevSpeed) < StuckSpeedChange &&
                       speedKmh < StuckMaxSpeed;
    if (!stuck) {
        m_ReverseTimer = 0;
        return StuckAction::None;
    }
    if (m_ReverseTimer < config.ReverceWaitTime) {
        m_ReverseTimer += step;
        return StuckAction::None;
    }
    m_ReverseTimer = 0;
    // Being stuck again too soon after the last reverse ended means reversing did not help, so a
    // reset is requested instead.
    if (now - m_LastReverceTime > config.BetweenReverceTimeForReset) {
        m_Reverse = true;
        return StuckAction::StartReverse;
    }
    return StuckAction::ResetCar;
}

bool AiReverseState::ReverseStep(const AiConfig& config, float step, float now) {
    if (m_ReverseTimer < config.ReverceTime) {
        m_ReverseTimer += step;
        return true;
    }
    m_LastReverceTime = now;
    m_ReverseTimer = 0;
    m_Reverse = false;
    return false;
}

bool AiReverseState::NoProgress(const AiConfig& config, float bestProgress, float now) {
    // Dividing by 3.6 turns km/h into m/s: a MinSpeed of 36 gives 10 m/s, before the share and
    // time are applied.
    const float minProgress = MinProgressSpeedShare * config.MinSpeed / 3.6f * NoProgressTime; // m
    if (!m_Watching || bestProgress >= m_BestProgress + minProgress) {
        m_Watching = true;
        m_BestProgress = bestProgress;
        m_ProgressTime = now;
        return false;
    }
    if (now - m_ProgressTime < NoProgressTime) return false;
    // Put back where its best progress is, it has to get on from there.
    m_BestProgress = bestProgress;
    m_ProgressTime = now;
    return true;
}
