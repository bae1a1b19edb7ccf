/*
 * Drives the lap-race panel from the player's statistics. Start shows the in-race group,
 * subscribes to the end of the race and hides the warning; Update then sets the warning on each
 * frame and rewrites the texts when Rhythm ticks. The race and the statistics are looked up anew
 * on each use and not kept, so a missing race simply leaves the panel as it was.
 */
#include "ui/RacePanelUI.h"

#include "common/OtherExtentions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "race/CarStatistic.h"
#include "race/GameController.h"
#include "race/RaceEntity.h"
#include "ui/HudTexts.h"

::RaceEntity* RacePanelUI::RaceEntity() {
    return dynamic_cast<::RaceEntity*>(GameController::RaceEntity());
}

CarStatistic* RacePanelUI::PlayerStatistics() {
    ::RaceEntity* race = RaceEntity();
    return race ? race->PlayerStatistics() : nullptr;
}

void RacePanelUI::Start() {
    if (GameObject* group = InGameStatistics.Get()) group->SetActive(true);
    if (GameController* controller = GameController::Instance()) {
        controller->OnEndGameAction.Add(this, [this] { OnEndGame(); });
        m_Subscribed = controller;
    }
    if (GameObject* warning = WrongDirectionObject.Get()) warning->SetActive(false);
}

void RacePanelUI::Update() {
    const CarStatistic* player = PlayerStatistics();
    // Returning before Tick means the rhythm does not advance while there is no player.
    if (!player) return;
    if (GameObject* warning = WrongDirectionObject.Get()) warning->SetActive(player->IsWrongDirection());
    // With UpdateFrameCount at 3, three calls return false and the fourth refreshes the texts.
    if (Rhythm.Tick()) UpdateStatistics();
}

void RacePanelUI::UpdateStatistics() {
    const CarStatistic* player = PlayerStatistics();
    if (!player) return;
    if (TotalRaceTimeText) TotalRaceTimeText->SetText(OtherExtentions::ToStringTime(player->TotalRaceTime()));
    if (CurrentLapTimeText)
        CurrentLapTimeText->SetText(OtherExtentions::ToStringTime(player->CurrentLapTime()));
    if (BestLapTimeText) BestLapTimeText->SetText(OtherExtentions::ToStringTime(player->BestLapTime()));
    if (LapText) LapText->SetText(HudTexts::LapText(player->CurrentLap(), CarStatistic::LapsCount()));
}

void RacePanelUI::OnEndGame() {
    if (GameObject* group = InGameStatistics.Get()) group->SetActive(false);
}

void RacePanelUI::OnDestroy() {
    // The Ref kept by Start is used, so the listener is taken off the same controller it was added
    // to.
    if (GameController* controller = m_Subscribed.Get()) controller->OnEndGameAction.Remove(this);
}
