#pragma once
// The rules object of a race scene (lap race or drift), owned by the race controller. The base hands out
// the computer drivers' names and defines what the controller and networked cars call.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <vector>

class CarController;
class GameController;
class NetworkedCar;

class BaseRaceEntity {
public:
    explicit BaseRaceEntity(GameController& controller);
    virtual ~BaseRaceEntity() = default;
    BaseRaceEntity(const BaseRaceEntity&) = delete;
    BaseRaceEntity& operator=(const BaseRaceEntity&) = delete;

    GameController& Controller() const { return m_Controller; }
    CarController* PlayerCar() const;
    const std::vector<Ref<CarController>>& AllCars() const;

    // A name from the designer's list; none repeats until all were used, then the pool refills and a name
    // handed out again is numbered ("William(b) 2"), so no two drivers of a race share one.
    std::string GetNameForBot();
    const std::vector<std::string>& BotNames() const { return m_BotNames; }

    virtual void AddMultiplayerCar(NetworkedCar& multiplayerController);
    virtual void CheckRatingOfPlayers() {}

    Event<> MultiplayerCarAdded; // a networked car has been added

private:
    GameController& m_Controller;                // the race controller that created it
    std::vector<std::string> m_BotNames;         // names not yet handed out
    std::map<std::string, int> m_TimesNameGiven; // how often each name went to a driver of this race
};
