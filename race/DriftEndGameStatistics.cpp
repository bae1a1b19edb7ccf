/*
 * Waits until the drift race is over, then turns its statistics into result rows, a reward, texts
 * for the local player and updated lifetime records. Stored profile values are read before they
 * are overwritten, because the texts set the old value beside this race's result. When the
 * statistics hold no local player, the sequence finishes after the rows and skips the reward and
 * the records.
 */
#include "race/DriftEndGameStatistics.h"

#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/DriftRegimeSettings.h"
#include "balance/GameSettings.h"
#include "balance/TrackPreset.h"
#include "common/MathExtentions.h"
#include "common/TextFormat.h"
#include "common/TimeText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "playerdata/GameServicesScript.h"
#include "playerdata/PlayerProfile.h"
#include "race/DriftRaceEntity.h"
#include "race/EndGameReward.h"
#include "race/GameController.h"
#include "race/LifetimeDistance.h"
#include "race/WorldLoading.h"
#include "vehicle/CarController.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// The shortest text that reads back as the same float ("1234.5", "780").
std::string NumberText(float value) {
    std::array<char, 32> buffer{};
    // to_chars writes no terminating zero, so the string's end comes from result.ptr.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// An open drift of the player keeps the wait going even after all cars have finished, so the
// scores are not read in mid-drift. Without a controller only the drift counts.
bool InDriftOrRacing(const DriftRaceEntity& rules) {
    const CarStatisticsDriftRegime* player = rules.PlayerDriftStatistics();
    if (player && player->InDrift()) return true;
    GameController* controller = GameController::Instance();
    return controller && !controller->AllCarsFinished();
}

} // namespace

std::string DriftEndGameStatistics::PointsText(float points) {
    // NaN and infinity have no usable rounded value and give "0"; halves round away from zero, so
    // 1234.5 gives "1235".
    return std::to_string(std::isfinite(points) ? std::llround(points) : 0LL);
}

// Suspends once per frame while waiting; everything after the loop runs in one go, so the list and
// player pointers taken there are not held across a suspension.
Routine DriftEndGameStatistics::ShowEndGameSequence() {
    // The cast gives null both when there is no rules object and when the race has other rules.
    auto* rules = dynamic_cast<DriftRaceEntity*>(GameController::RaceEntity());
    if (!rules) {
        Log::Error("[DriftPanelUI] RaceEntity is not DriftRaceEntity");
        co_return;
    }
    while (InDriftOrRacing(*rules))
        co_await WaitForNextFrame{};
    // The rules object may have been replaced while waiting (a restart); read it again.
    rules = dynamic_cast<DriftRaceEntity*>(GameController::RaceEntity());
    if (!rules) co_return;

    const std::vector<CarStatisticsDriftRegime*>& list = rules->DriftStatistics();
    m_Rows.clear();
    for (std::size_t i = 0; i < list.size(); ++i)
        m_Rows.push_back({static_cast<int>(i) + 1,
                          FormatText("{0}: {1}", {static_cast<long long>(i + 1), list[i]->PlayerName()}),
                          std::to_string(MathExtentions::ToInt(list[i]->TotalScore()))});

    const CarStatisticsDriftRegime* player = rules->PlayerDriftStatistics();
    if (!player) {
        FinishResults();
        co_return;
    }
    const GameBalance::TrackPreset* track = WorldLoading::LoadingTrack();
    int reward = 0;
    // The prize comes from the track being loaded, so a race started without loading parameters
    // keeps a reward of 0 and completes no track.
    if (WorldLoading::HasLoadingParams() && track) {
        const auto found = std::find(list.begin(), list.end(), player);
        // Counts from 0, while the rows above count from 1.
        const int place = static_cast<int>(std::distance(list.begin(), found));
        const GameBalance::DriftRegimeSettings* drift = B::GameSettings().DriftRegimeSettings();
        reward =
            EndGameReward::DriftReward(place, static_cast<int>(list.size()), track->MoneyForFirstPlace(),
                                       player->TotalScore(), drift ? drift->MoneyForDriftMultiplier() : 0.0f);
        // Only a strict lead completes the track: a tie for first does not.
        const bool clearLead =
            std::all_of(list.begin(), list.end(), [player](const CarStatisticsDriftRegime* other) {
                // The player's own entry must be let through, as no score is below itself; a
                // player alone in the list therefore has a clear lead.
                return other == player || other->TotalScore() < player->TotalScore();
            });
        if (clearLead) CompleteTrack();
    }
    PayReward(reward);

    // Stays empty when there are neither loading parameters nor a car.
    std::string carName;
    if (WorldLoading::HasLoadingParams())
        carName = WorldLoading::PlayerCar()->CarCaption();
    else if (const CarController* car = player->Car())
        carName = car->gameObject()->name();

    // With 5000 stored and 780 scored, the text shows 5000 and + 780, and 5780 is stored.
    const int storedTotal = PlayerProfile::TotalScore();
    const int storedBest = PlayerProfile::BestScore();
    const float storedTime = PlayerProfile::RaceTime();
    const float storedDistance = PlayerProfile::TotalDistance();
    const int improvement = MathExtentions::ToInt(player->BestScore() - static_cast<float>(storedBest));

    m_PrevTotalScoreText = {
        FormatText("{0}\n + {1}", {static_cast<long long>(storedTotal), PointsText(player->TotalScore())}),
        true};
    PlayerProfile::SetTotalScore(storedTotal + MathExtentions::ToInt(player->TotalScore()));

    // A negative number brings its own sign, so only a gain needs the plus: 900 against a stored
    // 1000 shows -100.
    m_PrevBestScoreText.text = FormatText("{0}\n{1}{2}", {static_cast<long long>(storedBest),
                                                          std::string(improvement > 0 ? "+" : ""),
                                                          static_cast<long long>(improvement)});
    // Strictly greater, so equalling the stored best is no record.
    m_PrevBestScoreText.better = player->BestScore() > static_cast<float>(storedBest);
    if (m_PrevBestScoreText.better) {
        PlayerProfile::SetBestScore(MathExtentions::ToInt(player->BestScore()));
        PlayerProfile::SetBestScoreCar(carName);
        AddNewRecord(BestScoreRecord);
        GameServicesScript::AchievementUnlockedByName(DriftRecordAchievement);
        // Reads the best score back from the profile, so the leaderboard gets the converted whole
        // number; SetBestScore has to come first.
        GameServicesScript::AddScoreToLeaderboard(GameServicesScript::GetServiceId(DriftLeaderboard),
                                                  PlayerProfile::BestScore());
    }

    const float raceTime = player->TotalRaceTime();
    m_PrevRaceTimeText = {
        OtherExtentions::ToStringTime(storedTime) + "\n+" + OtherExtentions::ToStringTime(raceTime), true};
    // The stored total grows by the race time converted to whole seconds, while the text above is
    // made from the unconverted time.
    PlayerProfile::SetRaceTime(storedTime + static_cast<float>(MathExtentions::ToInt(raceTime)));

    const long long distance = LifetimeDistance::OfRace();
    m_PrevTotalDistanceText = {NumberText(storedDistance) + "\n+" + std::to_string(distance), true};
    PlayerProfile::SetTotalDistance(storedDistance + static_cast<float>(distance));

    // The closing texts use this race's own values, which the profile writes above do not change.
    m_EndTotalScoreText = PointsText(player->TotalScore());
    m_EndBestScoreText = PointsText(player->BestScore());
    m_EndTotalTimeText = OtherExtentions::ToStringTime(raceTime);
    m_TotalDistanceText = std::to_string(distance);
    FinishResults();
}
