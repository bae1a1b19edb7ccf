/*
 * Feeds the shared ranking rows with the lap race's cars. A change of order refills the rows and
 * lets them glide, while an added multiplayer car first gets a row and then all rows are placed at
 * once.
 */
#include "ui/RaceRatingOfPlayersUI.h"

#include "race/GameController.h"
#include "race/RaceEntity.h"
#include "race/WorldLoading.h"

namespace {
// AllCars returns a reference, so the empty list has to outlive the call.
const std::vector<CarStatistic*> NoCars;
}

const std::vector<CarStatistic*>& RaceRatingOfPlayersUI::AllCars() const {
    const auto* race = dynamic_cast<const RaceEntity*>(GameController::RaceEntity());
    return race ? race->CarsStatistics() : NoCars;
}

void RaceRatingOfPlayersUI::Start() {
    auto* race = dynamic_cast<RaceEntity*>(GameController::RaceEntity());
    // Leaving here skips both subscriptions, so m_Subscribed stays empty and OnDestroy has nothing
    // to remove.
    if (!race || (race->CarsStatistics().size() < 2 && !WorldLoading::IsMultiplayer())) {
        gameObject()->SetActive(false);
        return;
    }
    GameController& controller = race->Controller();
    controller.RatingOfPlayersChanged.Add(this, [this] { UpdateRating(); });
    race->MultiplayerCarAdded.Add(this, [this] { UpdatePlayersList(); });
    m_Subscribed = &controller;
    UpdatePlayersList();
}

void RaceRatingOfPlayersUI::OnDestroy() {
    if (GameController* controller = m_Subscribed.Get()) {
        controller->RatingOfPlayersChanged.Remove(this);
        if (BaseRaceEntity* race = GameController::RaceEntity()) race->MultiplayerCarAdded.Remove(this);
    }
}

void RaceRatingOfPlayersUI::Fill(RaceRatingPlayerUI& row, const CarStatistic& statistic, int index) {
    row.UpdateData(statistic.PlayerName(), index + 1, "");
    // Without the null test, a statistic with no car would be marked as the player whenever there
    // is no player car either.
    row.SetIsPlayer(statistic.Car() != nullptr && statistic.Car() == GameController::PlayerCar());
}
