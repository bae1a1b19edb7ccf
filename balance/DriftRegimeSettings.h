#pragma once
// The drift mode: a game mode with the drift-scoring values appended.
#include "balance/RegimeSettings.h"

namespace GameBalance {

class DriftRegimeSettings : public RegimeSettings {
public:
    float WaitDriftTime() const { return m_WaitDriftTime; }
    float WaitEndDriftTime() const { return m_WaitEndDriftTime; }
    float MinAngle() const { return m_MinAngle; }
    float MaxAngle() const { return m_MaxAngle; }
    float MinSpeed() const { return m_MinSpeed; }
    float ScorePerMeter() const { return m_ScorePerMeter; }
    int MaxMultiplier() const { return m_MaxMultiplier; }
    float MinScoreForIncMultiplier() const { return m_MinScoreForIncMultiplier; }
    float MoneyForDriftMultiplier() const { return m_MoneyForDriftMultiplier; }

private:
    friend class ::AssetParser;
    float m_WaitDriftTime = 1;               // s a qualifying slide must last to count as a drift
    float m_WaitEndDriftTime = 1;            // s a drift survives after the slide stops qualifying
    float m_MinAngle = 10;                   // smallest qualifying slide angle, degrees
    float m_MaxAngle = 90;                   // largest qualifying slide angle, also full points rate, degrees
    float m_MinSpeed = 20;                   // smallest qualifying speed, km/h
    float m_ScorePerMeter = 100;             // points per metre drifted at the full rate
    int m_MaxMultiplier = 5;                 // highest score multiplier
    float m_MinScoreForIncMultiplier = 2000; // points to collect before the multiplier rises by one
    float m_MoneyForDriftMultiplier = 0.004f; // money per point earned
};

} // namespace GameBalance
