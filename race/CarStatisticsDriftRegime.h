#pragma once
// Drift-race statistics of one car: the lap statistics plus drift scoring (DriftScore), fed every physics
// step from the car's slide while the race runs. Scored with the game's drift mode record.
#include "race/CarStatistic.h"
#include "race/DriftScore.h"

namespace GameBalance {
class DriftRegimeSettings;
}

class CarStatisticsDriftRegime : public CarStatistic {
public:
    // Tag of obstacles whose touch loses the drift in progress.
    static constexpr const char* ResetDriftCollisionTag = "ResetDriftCollision";

    CarStatisticsDriftRegime(CarController* car, std::string playerName, bool isLocalCar);
    ~CarStatisticsDriftRegime() override;

    static const GameBalance::DriftRegimeSettings& Settings();

    float TotalScore() const { return m_Score.TotalScore(); }
    float BestScore() const { return m_Score.BestScore(); }
    float CurrentScore() const { return m_Score.CurrentScore(); }
    int CurrentMultiplier() const { return m_Score.CurrentMultiplier(); }
    bool InDrift() const { return m_Score.InDrift(); }
    float DriftTimeProcent() const { return m_Score.DriftTimeProcent(); }
    float AbsCarVelocityAngle() const;
    bool NeedCalcelateDriftPoint() const;
    float MultiplierProcent() const;
    Event<>& TotalScoreChanged() { return m_Score.TotalScoreChanged; }
    const DriftScore& Score() const { return m_Score; }

    void UpdateScore(float totalScore) { m_Score.UpdateScore(totalScore); }
    void ResetCurrentStatistics() { m_Score.DropDrift(); }

    void CollisionCar(CarController* car, const Collision* collision) override;
    void StepUpdate() override;
    void OnFinishRace() override;
    void OnForceFinish() override;

private:
    DriftScore m_Score;
};
