#pragma once
// One row of a drift table: "place:name" and the points.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

class RectTransform;
class Text;

class DriftRatingPlayerUI final : public Behaviour {
public:
    Ref<Text> PlayerNameText;
    Ref<Text> ScoreText;

    RectTransform* Rect() const;
    void UpdateData(const std::string& playerName, int score);
};
