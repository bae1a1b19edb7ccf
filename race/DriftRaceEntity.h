#pragma once
// Drift-race rules: every car's drift statistics kept ordered by total points, checked whenever a total
// changes.
#include "race/BaseRaceEntity.h"
#include "race/CarStatisticsDriftRegime.h"

#include <memory>
#include <vector>

class DriftRaceEntity : public BaseRaceEntity {
public:
    explicit DriftRaceEntity(GameController& controller);

    CarStatisticsDriftRegime* PlayerDriftStatistics() const { return m_PlayerDriftStatistics; }
    // Highest total first. Replaced, not edited, on every reordering.
    const std::vector<CarStatisticsDriftRegime*>& DriftStatistics() const { return m_DriftStatistics; }

    void AddMultiplayerCar(NetworkedCar& multiplayerController) override;
    void CheckRatingOfPlayers() override;

private:
    CarStatisticsDriftRegime* Add(CarController* car, std::string name, bool isLocalCar);

    std::vector<std::unique_ptr<CarStatisticsDriftRegime>> m_Owned; // in creation order
    std::vector<CarStatisticsDriftRegime*> m_DriftStatistics;       // highest total first
    CarStatisticsDriftRegime* m_PlayerDriftStatistics = nullptr;    // the car driven on this device
};
