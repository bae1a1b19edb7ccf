/*
 * Carries a race from the controller's end event to the finished results. The event starts the
 * mode's coroutine once, and the protected helpers let that coroutine pay, complete the track and
 * publish the results. The bonus payment depends on both the flag set by FinishResults and the
 * amount PayReward left in money.
 */
#include "race/EndGameStatistics.h"

#include "balance/TrackPreset.h"
#include "common/TextFormat.h"
#include "engine/core/Log.h"
#include "playerdata/GameServicesScript.h"
#include "playerdata/PlayerProfile.h"
#include "race/EndGameReward.h"
#include "race/GameController.h"
#include "race/WorldLoading.h"

namespace {
std::string MoneyCaption(long long money) {
    return FormatText("+${0}", {money});
}
} // namespace

void EndGameStatistics::Start() {
    if (GameController* controller = GameController::Instance()) {
        controller->OnEndGameAction.Add(this, [this] { OnEndGame(); });
        m_Subscribed = true;
    }
}

void EndGameStatistics::OnDestroy() {
    if (!m_Subscribed) return;
    // The controller is looked up again because it may have been destroyed first.
    if (GameController* controller = GameController::Instance()) controller->OnEndGameAction.Remove(this);
}

void EndGameStatistics::OnEndGame() {
    if (m_Started) return;
    m_Started = true;
    OnShow.Invoke();
    StartCoroutine(ShowEndGameSequence());
}

void EndGameStatistics::OnBonusVideoCompleted() {
    if (!m_HasResults || m_BonusPaid) return;
    m_BonusPaid = true;
    EndGameReward::Pay(money);
    // 2LL widens the product, since doubling a reward above about 1.07 billion would overflow an
    // int.
    m_MoneyCaptionText = MoneyCaption(2LL * money);
    Log::Info(FormatText("Race reward doubled: ${0} more", {static_cast<long long>(money)}));
}

void EndGameStatistics::PayReward(int reward) {
    money = reward;
    EndGameReward::Pay(money);
    m_MoneyCaptionText = MoneyCaption(money);
    // The player's own record of what a race paid (and what scripted runs check).
    Log::Info(FormatText("Race reward paid: ${0}", {static_cast<long long>(money)}));
}

void EndGameStatistics::CompleteTrack() {
    // Without a loading track nothing is completed and m_TrackCompleted stays false.
    if (const GameBalance::TrackPreset* track = WorldLoading::LoadingTrack()) {
        PlayerProfile::SetTrackAsComplited(*track);
        m_TrackCompleted = true;
    }
}

void EndGameStatistics::FinishResults() {
    m_HasResults = true;
    // The player's account hears of the race (signed out, these do nothing).
    if (WorldLoading::HasLoadingParams()) {
        GameServicesScript::AchievementUnlockedByName(FirstRaceAchievement);
        // CompleteTrack has to run before FinishResults, or the win is not reported.
        if (m_TrackCompleted) GameServicesScript::AchievementUnlockedByName(FirstWinAchievement);
    }
    OnResults.Invoke();
}
