/*
 * Keeps the coin balance and its copy in the saved-game record in step. Awake claims the single
 * instance and Start loads the balance from the record. SaveCash, AddCash and ConvertScoreToCash
 * go through Commit, which sets both copies, saves, and restores them on failure. Buy lowers both
 * without saving, so a purchase is stored only by a later save.
 */
#include "playerdata/CashManager.h"

#include "engine/core/Log.h"
#include "playerdata/GameData.h"
#include "playerdata/GameServicesScript.h"

#include <limits>

CashManager* CashManager::instance = nullptr;

namespace {

// Clamps instead of wrapping: 2147483647 plus 1 stays 2147483647. Callers add in 64 bits so that
// the excess is still visible here.
int32_t Saturate(int64_t amount) {
    if (amount > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (amount < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(amount);
}

// The record's save; without the services script (tests, tools) the record is written locally.
bool SaveRecord() {
    if (GameServicesScript::Instance != nullptr) return GameServicesScript::Instance->SaveData();
    if (GameData::instance != nullptr) return GameData::instance->Save();
    Log::Error("CashManager: no saved-game record to save the balance in");
    return false;
}

} // namespace

void CashManager::Awake() {
    if (instance != nullptr && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void CashManager::Start() {
    // Keeps a duplicate that lost in Awake from loading a balance.
    if (instance != this) return;
    if (GameData::instance == nullptr) {
        Log::Error("CashManager: no GameData to read the balance from");
        return;
    }
    coins = GameData::instance->GetCoins();
}

void CashManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving holder.
    if (instance == this) instance = nullptr;
}

bool CashManager::Commit(int64_t amount) {
    if (GameData::instance == nullptr) {
        Log::Error("CashManager: no GameData; the balance stays " + std::to_string(coins));
        return false;
    }
    // Balance and record may differ beforehand, so each old value is kept and restored separately.
    const int32_t previousCoins = coins;
    const int32_t previousRecord = GameData::instance->GetCoins();
    coins = Saturate(amount);
    GameData::instance->SetCoins(coins);
    if (SaveRecord()) return true;
    Log::Error("CashManager: the balance " + std::to_string(coins) + " was not saved; it stays " +
               std::to_string(previousCoins));
    coins = previousCoins;
    GameData::instance->SetCoins(previousRecord);
    return false;
}

bool CashManager::SaveCash(int amount) {
    return Commit(amount);
}

bool CashManager::AddCash(int amount) {
    return Commit(int64_t{coins} + amount);
}

bool CashManager::ConvertScoreToCash(int score) {
    // The division comes first and drops the remainder: 250 adds 2, while 99 adds 0 but still
    // saves.
    return Commit(int64_t{coins} + score / 100);
}

bool CashManager::Buy(int value) {
    if (value < 0) {
        Log::Error("CashManager: refused a purchase of negative price " + std::to_string(value));
        return false;
    }
    // A price equal to the balance is accepted and leaves 0.
    if (int64_t{coins} - value < 0) return false;
    coins -= value;
    if (GameData::instance != nullptr) GameData::instance->SetCoins(coins);
    return true;
}
