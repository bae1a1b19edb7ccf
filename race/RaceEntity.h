#pragma once
// Lap-race rules: every car's statistics kept in running order (by distance covered), with
// RatingOfPlayersChanged raised whenever that order changes.
#include "race/BaseRaceEntity.h"
#include "race/CarStatistic.h"

#include <memory>
#include <vector>

class RaceEntity : public BaseRaceEntity {
public:
    explicit RaceEntity(GameController& controller);
    ~RaceEntity() override;

    CarStatistic* PlayerStatistics() const { return m_PlayerStatistics; }
    // Leader first. Replaced, not edited, on every reordering.
    const std::vector<CarStatistic*>& CarsStatistics() const { return m_CarsStatistics; }

    void AddMultiplayerCar(NetworkedCar& multiplayerController) override;
    void CheckRatingOfPlayers() override;

private:
    std::vector<std::unique_ptr<CarStatistic>> m_Owned; // every statistics object, in creation order
    std::vector<CarStatistic*> m_CarsStatistics;        // running order
    CarStatistic* m_PlayerStatistics = nullptr;         // the car driven on this device
};
