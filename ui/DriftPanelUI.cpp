/*
 * Feeds one player's drift statistics into the HUD widgets it holds references to. Start finds the
 * drift rules object and subscribes to the end of the game; from then on Update refreshes the bars
 * and the warning and hands the texts to UpdateStatistics when the rhythm ticks. Both go through
 * PlayerStatistics, which yields nothing until Start has stored the race controller. A widget that
 * is not set is skipped.
 */
#include "ui/DriftPanelUI.h"

#include "balance/B.h"
#include "balance/DriftRegimeSettings.h"
#include "balance/GameSettings.h"
#include "common/OtherExtentions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "race/CarStatisticsDriftRegime.h"
#include "race/DriftRaceEntity.h"
#include "race/GameController.h"
#include "ui/HudTexts.h"

// The rules pointer is a plain one and lives with the controller, so it is followed only while the
// controller reference holds. Callers must accept null.
CarStatisticsDriftRegime* DriftPanelUI::PlayerStatistics() const {
    return m_DriftRaceEntity && m_Subscribed ? m_DriftRaceEntity->PlayerDriftStatistics() : nullptr;
}

void DriftPanelUI::Start() {
    // The cast gives null both for a missing rules object and for one of another mode; either way
    // the error is logged and the per-frame work is switched off.
    m_DriftRaceEntity = dynamic_cast<DriftRaceEntity*>(GameController::RaceEntity());
    if (!m_DriftRaceEntity) {
        Log::Error("[DriftPanelUI] RaceEntity is not DriftRaceEntity");
        m_PerFrame = false;
    }
    if (GameObject* group = InGameStatistics.Get()) group->SetActive(true);
    if (GameController* controller = GameController::Instance()) {
        controller->OnEndGameAction.Add(this, [this] { OnEndGame(); });
        m_Subscribed = controller;
    }
}

void DriftPanelUI::Update() {
    const CarStatisticsDriftRegime* player = m_PerFrame ? PlayerStatistics() : nullptr;
    if (!player) return;
    if (GameObject* warning = WrongDirectionObject.Get()) warning->SetActive(player->IsWrongDirection());
    if (DriftTimeImage) DriftTimeImage->SetFillAmount(player->DriftTimeProcent());
    if (MultiplierTimeImage) {
        // At the highest multiplier there is no next step to progress to, so the bar is held full.
        // With a maximum of 5, a multiplier of 5 shows 1.0 and a multiplier of 4 shows its real
        // progress.
        const bool atMaximum =
            player->CurrentMultiplier() == B::GameSettings().DriftRegimeSettings()->MaxMultiplier();
        MultiplierTimeImage->SetFillAmount(atMaximum ? 1.0f : player->MultiplierProcent());
    }
    if (Rhythm.Tick()) UpdateStatistics();
}

void DriftPanelUI::UpdateStatistics() {
    const CarStatisticsDriftRegime* player = PlayerStatistics();
    if (!player) return;
    if (LapText) LapText->SetText(HudTexts::LapText(player->CurrentLap(), CarStatistic::LapsCount()));
    if (TotalScoreText) TotalScoreText->SetText(HudTexts::PointsText(player->TotalScore()));
    if (BestScoreText) BestScoreText->SetText(HudTexts::PointsText(player->BestScore()));
    if (CurrentScoreText) CurrentScoreText->SetText(HudTexts::PointsText(player->CurrentScore()));
    if (MultiplierScoreText) {
        // The score is a float, so it is compared with a tolerance. The text is set only while its
        // object is shown.
        const bool scoring = !Mathf::Approximately(player->CurrentScore(), 0);
        MultiplierScoreText->gameObject()->SetActive(scoring);
        if (scoring) MultiplierScoreText->SetText(HudTexts::MultiplierText(player->CurrentMultiplier()));
    }
    if (TotalRaceTimeText) TotalRaceTimeText->SetText(OtherExtentions::ToStringTime(player->TotalRaceTime()));
}

void DriftPanelUI::OnEndGame() {
    if (GameObject* group = InGameStatistics.Get()) group->SetActive(false);
}

void DriftPanelUI::OnDestroy() {
    if (GameController* controller = m_Subscribed.Get()) controller->OnEndGameAction.Remove(this);
}
