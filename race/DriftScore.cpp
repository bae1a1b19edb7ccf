/*
 * Moves one car through three states, told apart by m_InDrift and m_Timer: a slide that is not yet
 * a drift, a drift that earns, and a grace period in which it earns nothing. Step handles the
 * first and leaves the others to InDriftUpdate. Points gather in m_CurrentScore until BankDrift
 * adds them to the total, while DropDrift discards them.
 */
#include "race/DriftScore.h"

#include "balance/B.h"
#include "balance/DriftRegimeSettings.h"
#include "race/ForceFinishEstimate.h"

#include <algorithm>
#include <cmath>

void DriftScore::Step(const DriftSample& sample, const GameBalance::DriftRegimeSettings& settings, float dt) {
    if (m_InDrift) {
        InDriftUpdate(sample, settings, dt);
        return;
    }
    const float angle = std::fabs(sample.VelocityAngle);
    const float speedKmh = sample.Speed * B::SpeedInHourMultiplier;
    // Becoming a drift needs angle and speed strictly above their minimums.
    if (!sample.NeedCalcelateDriftPoint || angle <= settings.MinAngle() || speedKmh <= settings.MinSpeed()) {
        m_DriftTimeProcent = 0;
        m_CurrentMultiplierScore = 0;
        m_Timer = 0;
        return;
    }
    // The timer is compared before dt is added, so the indicator can pass 1: with a wait of 0.5 s
    // and steps of 0.2 s it reads 0.4, 0.8, 1.2, and the fourth step starts the drift.
    if (m_Timer <= settings.WaitDriftTime()) {
        m_Timer += dt;
        m_DriftTimeProcent = m_Timer / settings.WaitDriftTime();
        return;
    }
    // The drift begins; its first points come with the next step.
    m_Timer = 0;
    m_InDrift = true;
    m_DriftDirection = SideOf(sample.VelocityAngle);
}

void DriftScore::InDriftUpdate(const DriftSample& sample, const GameBalance::DriftRegimeSettings& settings,
                               float dt) {
    const float angle = std::fabs(sample.VelocityAngle);
    const float speedKmh = sample.Speed * B::SpeedInHourMultiplier;
    // The minimums are inclusive here but strict in Step: a slide exactly at the minimum angle
    // keeps a drift alive but cannot start one.
    const bool scores = sample.NeedCalcelateDriftPoint && angle >= settings.MinAngle() &&
                        angle <= settings.MaxAngle() && speedKmh >= settings.MinSpeed();
    if (scores) {
        m_Timer = 0;
        m_DriftTimeProcent = 1;
        // At 30 of 60 degrees, 20 m/s, a 0.02 s step and 5 points per metre this is 0.5 * 0.4 * 5
        // = 1 point. With a multiplier of 3 the score gains 3, the way to the next multiplier only
        // 1.
        const float points = (angle / settings.MaxAngle()) * (sample.Speed * dt) * settings.ScorePerMeter();
        m_CurrentScore += points * static_cast<float>(m_CurrentMultiplier);
        m_CurrentMultiplierScore += points;
        if (m_CurrentMultiplierScore > settings.MinScoreForIncMultiplier()) {
            // This step's points were already added with the old multiplier, and any surplus over
            // the threshold is lost.
            m_CurrentMultiplier = std::clamp(m_CurrentMultiplier + 1, 1, settings.MaxMultiplier());
            m_CurrentMultiplierScore = 0;
        }
        // Changing sides keeps the multiplier but restarts the way to the next step.
        const int side = SideOf(sample.VelocityAngle);
        if (side != m_DriftDirection) {
            m_DriftDirection = side;
            m_CurrentMultiplierScore = 0;
        }
        return;
    }
    // A scoring step zeroes the timer, so a slide resumed within the grace period continues the
    // same drift with its score and multiplier.
    if (m_Timer <= settings.WaitEndDriftTime()) {
        m_Timer += dt;
        m_DriftTimeProcent = 1 - m_Timer / settings.WaitEndDriftTime();
        m_CurrentMultiplierScore = 0;
        return;
    }
    BankDrift();
}

void DriftScore::DropDrift() {
    m_InDrift = false;
    m_CurrentMultiplierScore = 0;
    m_Timer = 0;
    m_CurrentScore = 0;
    m_CurrentMultiplier = 1;
    m_DriftTimeProcent = 0;
}

void DriftScore::BankDrift() {
    m_TotalScore += m_CurrentScore;
    // Listeners see the new total while the banked drift is still readable.
    TotalScoreChanged.Invoke();
    // The best is updated after the event, so listeners still read the previous one.
    if (m_CurrentScore > m_BestScore) m_BestScore = m_CurrentScore;
    DropDrift();
}

// Only banked points are scaled: 3000 points at 75 % of the distance become 3750, and
// m_CurrentScore stays out of it.
void DriftScore::ForceFinish(float progressDistance, float lapLength, int lapsCount) {
    m_TotalScore = ForceFinishEstimate(m_TotalScore, progressDistance, lapLength, lapsCount);
    TotalScoreChanged.Invoke();
}

void DriftScore::UpdateScore(float totalScore) {
    if (m_TotalScore == totalScore) return;
    m_TotalScore = totalScore;
    TotalScoreChanged.Invoke();
}
