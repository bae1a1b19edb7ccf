/*
 * Runs the results of a lap race as one routine: it waits for the cars, ranks them by total time,
 * pays the player and updates the stored records and lifetime totals. Ranking works on a copy of
 * the rules object's list, and the player's place in that copy decides the reward. Old records are
 * compared before they are overwritten, since the result texts show them.
 */
#include "race/RaceEndGameStatistics.h"

#include "balance/TrackPreset.h"
#include "common/MathExtentions.h"
#include "common/TimeText.h"
#include "engine/math/Mathf.h"
#include "playerdata/PlayerProfile.h"
#include "race/EndGameReward.h"
#include "race/GameController.h"
#include "race/LifetimeDistance.h"
#include "race/RaceEntity.h"
#include "race/WorldLoading.h"

#include <algorithm>
#include <iterator>

// For a record of 95 s and a time of 93.5 s the difference is -1.5, so the sign is "-" and the
// result is better. An equal time also gets "-" but is not better; with no record the sign is "-"
// and the time counts as better.
ResultText RaceEndGameStatistics::CompareWithRecord(float record, float time) {
    const bool hasRecord = !Mathf::Approximately(record, 0);
    const float difference = time - record;
    const char* sign = hasRecord && difference > 0 ? "+" : "-";
    return {OtherExtentions::ToStringTime(record) + "\n" + sign + OtherExtentions::ToStringTime(difference),
            !hasRecord || difference < 0};
}

Routine RaceEndGameStatistics::ShowEndGameSequence() {
    // A debug start has nothing to pay or compare.
    if (!WorldLoading::HasLoadingParams()) co_return;
    // Checked once per frame; the wait also ends if the controller disappears.
    while (GameController::Instance() && !GameController::Instance()->AllCarsFinished())
        co_await WaitForNextFrame{};
    auto* rules = dynamic_cast<RaceEntity*>(GameController::RaceEntity());
    if (!rules) co_return;
    rules->CheckRatingOfPlayers();

    std::vector<CarStatistic*> list = rules->CarsStatistics();
    // Being stable, the sort leaves cars with equal times in their running order.
    std::stable_sort(list.begin(), list.end(), [](const CarStatistic* a, const CarStatistic* b) {
        return a->TotalRaceTime() < b->TotalRaceTime();
    });
    const float winnerTime = list.empty() ? 0.0f : list.front()->TotalRaceTime();
    m_Rows.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const float time = list[i]->TotalRaceTime();
        // The winner's row shows the full time, the others their gap: with 90 s and 92.5 s the
        // second row is "+" and the text for 2.5 s.
        m_Rows.push_back({static_cast<int>(i) + 1, list[i]->PlayerName(),
                          i == 0
                              ? OtherExtentions::ToStringTime(winnerTime)
                              : std::string("+").append(OtherExtentions::ToStringTime(time - winnerTime))});
    }

    const CarStatistic* player = rules->PlayerStatistics();
    const GameBalance::TrackPreset* track = WorldLoading::LoadingTrack();
    const auto found = std::find(list.begin(), list.end(), player);
    // Without the player's statistics or a track the rows still stand, but nothing is paid or
    // stored.
    if (!player || !track || found == list.end()) {
        FinishResults();
        co_return;
    }
    // Zero-based, so 0 is the win, while the rows count from 1.
    const int place = static_cast<int>(std::distance(list.begin(), found));
    const int reward =
        EndGameReward::RaceReward(place, static_cast<int>(list.size()), track->MoneyForFirstPlace());
    // The completion goes in before the payment, so the payment's save stores it.
    if (place == 0) CompleteTrack();
    PayReward(reward);

    const float raceTime = player->TotalRaceTime();
    const float bestLap = player->BestLapTime();
    m_PrevRaceTimeText = CompareWithRecord(PlayerProfile::GetRaceTimeForTrack(*track), raceTime);
    if (m_PrevRaceTimeText.better) {
        PlayerProfile::SetRaceTimeForTrack(*track, raceTime);
        AddNewRecord(RaceTimeRecord);
    }
    m_PrevBestLapText = CompareWithRecord(PlayerProfile::GetBestLapForTrack(*track), bestLap);
    if (m_PrevBestLapText.better) {
        PlayerProfile::SetBestLapForTrack(*track, bestLap);
        AddNewRecord(BestLapRecord);
    }

    PlayerProfile::SetRaceTime(PlayerProfile::RaceTime() +
                               static_cast<float>(MathExtentions::ToInt(raceTime)));
    // Three laps of a 1250.7 m route add 3 * 1250 = 3750 m.
    PlayerProfile::SetTotalDistance(PlayerProfile::TotalDistance() +
                                    static_cast<float>(LifetimeDistance::OfRace()));

    m_RaceTimeText = OtherExtentions::ToStringTime(raceTime);
    m_BestLapText = OtherExtentions::ToStringTime(bestLap);
    FinishResults();
}
