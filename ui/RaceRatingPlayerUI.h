#pragma once
// One row of a lap-race table: the name, the place and (in result tables) the time.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

class GameObject;
class RectTransform;
class Text;

class RaceRatingPlayerUI final : public Behaviour {
public:
    Ref<Text> PlayerNameText;
    Ref<Text> PositionText;
    Ref<Text> TimeText; // may be absent

    Ref<GameObject> PlayerMark; // shown on the row of this device's player (may be absent)

    RectTransform* Rect() const;
    void SetIsPlayer(bool isPlayer);
    void UpdateData(const std::string& playerName, int position, const std::string& time);
};
