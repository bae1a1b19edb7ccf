/*
 * Keeps one drift statistic per car in a list ordered by total score. Cars enter through the
 * constructor or AddMultiplayerCar, and both go through Add, which hooks the statistic's score
 * event to CheckRatingOfPlayers. A score change can therefore reorder the list, and it then
 * notifies the controller.
 */
#include "race/DriftRaceEntity.h"

#include "race/GameController.h"
#include "race/NetworkedCar.h"
#include "race/WorldLoading.h"

#include <algorithm>

DriftRaceEntity::DriftRaceEntity(GameController& controller) : BaseRaceEntity(controller) {
    for (const Ref<CarController>& car : AllCars()) {
        if (!car) continue;
        const bool isPlayer = car.Get() == PlayerCar();
        CarStatisticsDriftRegime* statistic =
            Add(car.Get(), isPlayer ? WorldLoading::PlayerName() : GetNameForBot(), true);
        if (isPlayer) m_PlayerDriftStatistics = statistic;
    }
}

CarStatisticsDriftRegime* DriftRaceEntity::Add(CarController* car, std::string name, bool isLocalCar) {
    auto statistic = std::make_unique<CarStatisticsDriftRegime>(car, std::move(name), isLocalCar);
    CarStatisticsDriftRegime* added = statistic.get();
    added->TotalScoreChanged().Add(this, [this] { CheckRatingOfPlayers(); });
    // The sorted list holds plain pointers while m_Owned keeps the objects alive, so reordering
    // never moves or frees a statistic.
    m_DriftStatistics.push_back(added);
    m_Owned.push_back(std::move(statistic));
    return added;
}

void DriftRaceEntity::AddMultiplayerCar(NetworkedCar& multiplayerController) {
    BaseRaceEntity::AddMultiplayerCar(multiplayerController);
    CarStatisticsDriftRegime* statistic =
        Add(multiplayerController.Car(), multiplayerController.NickName(), multiplayerController.IsMine());
    if (multiplayerController.IsMine()) m_PlayerDriftStatistics = statistic;
    MultiplayerCarAdded.Invoke();
}

void DriftRaceEntity::CheckRatingOfPlayers() {
    for (std::size_t i = 0; i + 1 < m_DriftStatistics.size(); ++i) {
        // One adjacent pair out of order is enough to sort the whole list. Totals 50, 80, 80
        // become 80, 80, 50, and the equal two keep their relative order.
        if (m_DriftStatistics[i]->TotalScore() < m_DriftStatistics[i + 1]->TotalScore()) {
            std::vector<CarStatisticsDriftRegime*> ordered = m_DriftStatistics;
            std::stable_sort(ordered.begin(), ordered.end(),
                             [](const auto* a, const auto* b) { return a->TotalScore() > b->TotalScore(); });
            m_DriftStatistics = std::move(ordered);
            break;
        }
    }
    Controller().RatingOfPlayersChanged.Invoke();
}
