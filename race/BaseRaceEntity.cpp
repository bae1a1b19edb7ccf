/*
 * Deals out driver names from a pool copied from the game settings, and passes on the player's car
 * and the car list from the race controller's static accessors.
 */
#include "race/BaseRaceEntity.h"

#include "balance/B.h"
#include "balance/GameSettings.h"
#include "common/ArrayExtensions.h"
#include "engine/core/Engine.h"
#include "race/GameController.h"

#include <algorithm>

BaseRaceEntity::BaseRaceEntity(GameController& controller) : m_Controller(controller) {}

CarController* BaseRaceEntity::PlayerCar() const {
    return GameController::PlayerCar();
}

const std::vector<Ref<CarController>>& BaseRaceEntity::AllCars() const {
    return GameController::AllCars();
}

std::string BaseRaceEntity::GetNameForBot() {
    if (m_BotNames.empty()) m_BotNames = B::GameSettings().BotNames();
    std::string name = ArrayExtensions::RandomChoice(m_BotNames, Engine::Current().random());
    const auto found = std::find(m_BotNames.begin(), m_BotNames.end(), name);
    // Removes one entry only, so a name listed twice stays available once more.
    if (found != m_BotNames.end()) m_BotNames.erase(found);
    if (name.empty()) return name;
    // Counts outlive a refill of the pool: the third "Max" becomes "Max 3".
    const int given = ++m_TimesNameGiven[name];
    return given == 1 ? name : name + " " + std::to_string(given);
}

void BaseRaceEntity::AddMultiplayerCar(NetworkedCar&) {}
