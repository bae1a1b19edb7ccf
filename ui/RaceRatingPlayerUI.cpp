/*
 * Writes one ranking row's texts and switches its player mark, testing each widget first so that a
 * row may lack it.
 */
#include "ui/RaceRatingPlayerUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void RaceRatingPlayerUI::SetIsPlayer(bool isPlayer) {
    if (GameObject* mark = PlayerMark.Get()) mark->SetActive(isPlayer);
}

RectTransform* RaceRatingPlayerUI::Rect() const {
    // RankingRows uses the result unchecked, so the row's object must carry a RectTransform.
    return GetComponent<RectTransform>();
}

void RaceRatingPlayerUI::UpdateData(const std::string& playerName, int position, const std::string& time) {
    if (PlayerNameText) PlayerNameText->SetText(playerName);
    if (PositionText) PositionText->SetText(std::to_string(position));
    if (TimeText) TimeText->SetText(time);
}
