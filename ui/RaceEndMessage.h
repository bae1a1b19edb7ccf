#pragma once
// Until the end screens exist: when the race is over, a dialog with the player's place and time (or
// points) whose button goes back to the main menu.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

class GameController;

class RaceEndMessage final : public Behaviour {
public:
    // The dialog's text for the player's place of `cars`, and the time or the points.
    static std::string LapRaceText(int place, int cars, float time);
    static std::string DriftRaceText(int place, int cars, float points);
    std::string Message() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnEndGame();
    Ref<GameController> m_Subscribed;
};
