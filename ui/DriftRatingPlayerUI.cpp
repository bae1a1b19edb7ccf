/*
 * Writes a ranking row's name and points into its texts and switches the mark of the local player,
 * skipping whichever of these widgets is not set.
 */
#include "ui/DriftRatingPlayerUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void DriftRatingPlayerUI::SetIsPlayer(bool isPlayer) {
    if (GameObject* mark = PlayerMark.Get()) mark->SetActive(isPlayer);
}

RectTransform* DriftRatingPlayerUI::Rect() const {
    return GetComponent<RectTransform>();
}

void DriftRatingPlayerUI::UpdateData(const std::string& playerName, int score) {
    if (PlayerNameText) PlayerNameText->SetText(playerName);
    if (ScoreText) ScoreText->SetText(std::to_string(score));
}
