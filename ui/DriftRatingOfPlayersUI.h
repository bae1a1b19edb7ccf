#pragma once
// The live ranking of a drift race: "place:name" and the banked points, reordered on every change of a
// total. A rules object that is not the drift one logs an error and removes the ranking.
#include "race/CarStatisticsDriftRegime.h"
#include "ui/DriftRatingPlayerUI.h"
#include "ui/RankingRows.h"

class DriftRaceEntity;
class GameController;

class DriftRatingOfPlayersUI final : public RankingRows<CarStatisticsDriftRegime, DriftRatingPlayerUI> {
protected:
    void Start() override;
    void OnDestroy() override;
    const std::vector<CarStatisticsDriftRegime*>& AllCars() const override;
    void Fill(DriftRatingPlayerUI& row, const CarStatisticsDriftRegime& statistic, int index) override;

private:
    DriftRaceEntity* m_DriftRaceEntity = nullptr; // taken at start; lives with the race controller
    Ref<GameController> m_Subscribed;
};
