#pragma once
// The drift scoring of one car: a slide held long enough becomes a drift, a drift earns points every
// physics step by distance and slide angle times a growing multiplier, and it is banked into the total
// once the slide has stopped for the grace period. CarStatisticsDriftRegime decides when a step counts
// and feeds it; the thresholds come from the drift mode record.
#include "engine/core/Event.h"

namespace GameBalance {
class DriftRegimeSettings;
}

// What the scoring reads of the car in one physics step.
struct DriftSample {
    float VelocityAngle = 0; // slide angle, degrees, positive when the velocity points right of the nose
    float Speed = 0;         // car speed, m/s
    bool NeedCalcelateDriftPoint = false; // not wrong-way and at its best progress
};

class DriftScore {
public:
    // One physics step of length `dt` s.
    void Step(const DriftSample& sample, const GameBalance::DriftRegimeSettings& settings, float dt);

    // Loses the drift in progress; the total and the best stay.
    void DropDrift();
    // Adds the drift in progress to the total (raising TotalScoreChanged), then drops it.
    void BankDrift();
    // The race ended before the car crossed the line: scales the total up by the missing distance.
    void ForceFinish(float progressDistance, float lapLength, int lapsCount);
    // The total a remote player reported; raises TotalScoreChanged only when it differs.
    void UpdateScore(float totalScore);

    float TotalScore() const { return m_TotalScore; }
    float BestScore() const { return m_BestScore; }
    float CurrentScore() const { return m_CurrentScore; }
    int CurrentMultiplier() const { return m_CurrentMultiplier; }
    bool InDrift() const { return m_InDrift; }
    float DriftTimeProcent() const { return m_DriftTimeProcent; }
    int DriftDirection() const { return m_DriftDirection; }
    float CurrentMultiplierScore() const { return m_CurrentMultiplierScore; }
    float Timer() const { return m_Timer; }

    Event<> TotalScoreChanged; // raised whenever TotalScore changes

private:
    void InDriftUpdate(const DriftSample& sample, const GameBalance::DriftRegimeSettings& settings, float dt);
    static int SideOf(float velocityAngle) { return velocityAngle < 0 ? -1 : 1; }

    float m_TotalScore = 0;             // points of all banked drifts
    float m_BestScore = 0;              // points of the best single banked drift
    float m_CurrentScore = 0;           // points of the drift in progress, multiplier applied
    int m_CurrentMultiplier = 1;        // multiplier for new points, 1 .. max
    bool m_InDrift = false;             // a drift is in progress
    float m_DriftTimeProcent = 0;       // HUD indicator 0..1 (see the states of a drift)
    int m_DriftDirection = 0;           // +1 sliding to the right of the nose, -1 to the left
    float m_CurrentMultiplierScore = 0; // unmultiplied points towards the next multiplier step
    float m_Timer = 0;                  // s counted while a slide becomes a drift, or in the grace period
};
