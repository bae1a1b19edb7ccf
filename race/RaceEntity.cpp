/*
 * Keeps one statistics object per car and a list of them in running order. Cars known at
 * construction are added there, networked ones as they announce themselves, and the controller's
 * physics-step event then drives the order check. One vector owns the objects while the other
 * holds plain pointers to them, so reordering never touches ownership.
 */
#include "race/RaceEntity.h"

#include "race/GameController.h"
#include "race/NetworkedCar.h"
#include "race/PositioningCar.h"
#include "race/WorldLoading.h"

#include <algorithm>

namespace {
float ProgressOf(const CarStatistic* statistic) {
    // A car without a positioning component counts as 0 m covered.
    const PositioningCar* positioning = statistic->PositioningCar();
    return positioning ? positioning->ProgressDistance() : 0.0f;
}
} // namespace

RaceEntity::RaceEntity(GameController& controller) : BaseRaceEntity(controller) {
    for (const Ref<CarController>& car : AllCars()) {
        if (!car) continue;
        const bool isPlayer = car.Get() == PlayerCar();
        auto statistic = std::make_unique<CarStatistic>(
            car.Get(), isPlayer ? WorldLoading::PlayerName() : GetNameForBot(), true);
        if (isPlayer) m_PlayerStatistics = statistic.get();
        m_CarsStatistics.push_back(statistic.get());
        m_Owned.push_back(std::move(statistic));
    }
    controller.FixedUpdateAction.Add(this, [this] { CheckRatingOfPlayers(); });
}

RaceEntity::~RaceEntity() {
    // The handler captures this object, so it must be gone from the event before the object is.
    Controller().FixedUpdateAction.Remove(this);
}

void RaceEntity::AddMultiplayerCar(NetworkedCar& multiplayerController) {
    BaseRaceEntity::AddMultiplayerCar(multiplayerController);
    auto statistic = std::make_unique<CarStatistic>(
        multiplayerController.Car(), multiplayerController.NickName(), multiplayerController.IsMine());
    if (multiplayerController.IsMine()) m_PlayerStatistics = statistic.get();
    // The plain pointer is taken before the move, which leaves the local owner empty.
    m_CarsStatistics.push_back(statistic.get());
    m_Owned.push_back(std::move(statistic));
    // Sorting comes before the announcement, so its listeners already find the new car in its
    // place.
    CheckRatingOfPlayers();
    MultiplayerCarAdded.Invoke();
}

// Looks for the first neighbours out of order and only then sorts, raising the event once.
// Distances 120, 80, 95 fail at 80 < 95 and become 120, 95, 80. The strict comparison keeps equal
// cars in place, so a tie raises nothing.
void RaceEntity::CheckRatingOfPlayers() {
    for (std::size_t i = 0; i + 1 < m_CarsStatistics.size(); ++i) {
        if (ProgressOf(m_CarsStatistics[i]) < ProgressOf(m_CarsStatistics[i + 1])) {
            // Sorted in place, a car passing another keeps the others' order, and nothing is allocated.
            for (std::size_t j = 1; j < m_CarsStatistics.size(); ++j)
                for (std::size_t k = j;
                     k > 0 && ProgressOf(m_CarsStatistics[k - 1]) < ProgressOf(m_CarsStatistics[k]); --k)
                    std::swap(m_CarsStatistics[k - 1], m_CarsStatistics[k]);
            Controller().RatingOfPlayersChanged.Invoke();
            return;
        }
    }
}
