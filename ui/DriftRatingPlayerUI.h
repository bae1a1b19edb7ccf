#pragma once
// One row of a drift table: "place:name" and the points.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

class GameObject;
class RectTransform;
class Text;

class DriftRatingPlayerUI final : public Behaviour {
public:
    Ref<Text> PlayerNameText;
    Ref<Text> ScoreText;

    Ref<GameObject> PlayerMark; // shown on the row of this device's player (may be absent)

    RectTransform* Rect() const;
    void SetIsPlayer(bool isPlayer);
    void UpdateData(const std::string& playerName, int score);
};
