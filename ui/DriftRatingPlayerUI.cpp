#include "ui/DriftRatingPlayerUI.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

RectTransform* DriftRatingPlayerUI::Rect() const {
    return GetComponent<RectTransform>();
}

void DriftRatingPlayerUI::UpdateData(const std::string& playerName, int score) {
    if (PlayerNameText) PlayerNameText->SetText(playerName);
    if (ScoreText) ScoreText->SetText(std::to_string(score));
}
