#pragma once
// The live ranking of a lap race: a row per car in the running order, moved on every change of it.
// A lone car in a race that is not networked has no ranking: the whole ranking hides.
#include "race/CarStatistic.h"
#include "ui/RaceRatingPlayerUI.h"
#include "ui/RankingRows.h"

class GameController;

class RaceRatingOfPlayersUI final : public RankingRows<CarStatistic, RaceRatingPlayerUI> {
protected:
    void Start() override;
    void OnDestroy() override;
    const std::vector<CarStatistic*>& AllCars() const override;
    void Fill(RaceRatingPlayerUI& row, const CarStatistic& statistic, int index) override;

private:
    Ref<GameController> m_Subscribed;
};
