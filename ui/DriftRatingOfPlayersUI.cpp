/*
 * Connects the shared ranking rows to a drift race. Start picks the rules object, decides whether
 * a ranking is worth showing and subscribes to score changes and to cars joining; AllCars and Fill
 * then supply the cars and the content of each row.
 */
#include "ui/DriftRatingOfPlayersUI.h"

#include "common/MathExtentions.h"
#include "engine/core/Log.h"
#include "race/DriftRaceEntity.h"
#include "race/GameController.h"
#include "race/WorldLoading.h"
#include "ui/HudTexts.h"

namespace {
// AllCars returns a reference, so the empty answer needs a list that outlives the call.
const std::vector<CarStatisticsDriftRegime*> NoCars;
}

const std::vector<CarStatisticsDriftRegime*>& DriftRatingOfPlayersUI::AllCars() const {
    return m_DriftRaceEntity && m_Subscribed ? m_DriftRaceEntity->DriftStatistics() : NoCars;
}

void DriftRatingOfPlayersUI::Start() {
    m_DriftRaceEntity = dynamic_cast<DriftRaceEntity*>(GameController::RaceEntity());
    if (!m_DriftRaceEntity) {
        Log::Error("The RaceEntity is not DriftRaceEntity");
        Destroy(this);
        return;
    }
    // A lone car has nobody to be ranked against. A networked race keeps the ranking even with one
    // car, because others may be added later through MultiplayerCarAdded.
    if (m_DriftRaceEntity->DriftStatistics().size() < 2 && !WorldLoading::IsMultiplayer()) {
        gameObject()->SetActive(false);
        return;
    }
    GameController& controller = m_DriftRaceEntity->Controller();
    m_Subscribed = &controller;
    controller.RatingOfPlayersChanged.Add(this, [this] { UpdateRating(); });
    m_DriftRaceEntity->MultiplayerCarAdded.Add(this, [this] { UpdatePlayersList(); });
    UpdatePlayersList();
}

void DriftRatingOfPlayersUI::OnDestroy() {
    // The reference is set only after the rules object was found, so the early exits of Start
    // leave nothing to remove here.
    if (GameController* controller = m_Subscribed.Get()) {
        controller->RatingOfPlayersChanged.Remove(this);
        m_DriftRaceEntity->MultiplayerCarAdded.Remove(this);
    }
}

void DriftRatingOfPlayersUI::Fill(DriftRatingPlayerUI& row, const CarStatisticsDriftRegime& statistic,
                                  int index) {
    // The index counts from 0 and the place from 1, so index 0 is shown as place 1.
    row.UpdateData(HudTexts::DriftRankingName(index + 1, statistic.PlayerName()),
                   MathExtentions::ToInt(statistic.TotalScore()));
    row.SetIsPlayer(statistic.Car() != nullptr && statistic.Car() == GameController::PlayerCar());
}
