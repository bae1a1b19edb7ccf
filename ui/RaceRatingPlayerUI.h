#pragma once
// One row of a lap-race table: the name, the place and (in result tables) the time.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

class RectTransform;
class Text;

class RaceRatingPlayerUI final : public Behaviour {
public:
    Ref<Text> PlayerNameText;
    Ref<Text> PositionText;
    Ref<Text> TimeText; // may be absent

    RectTransform* Rect() const;
    void UpdateData(const std::string& playerName, int position, const std::string& time);
};
