/*
 * Does nothing only when both instances exist; otherwise creates one object carrying both, the
 * game data first.
 */
#include "apps/skarnival/PlayerDataHolder.h"

#include "engine/core/GameObject.h"
#include "playerdata/CashManager.h"
#include "playerdata/GameData.h"

void PlayerDataHolder::Ensure() {
    if (GameData::instance != nullptr && CashManager::instance != nullptr) return;
    GameObject* holder = GameObject::Create("PlayerData");
    holder->AddComponent<GameData>();
    holder->AddComponent<CashManager>();
}
