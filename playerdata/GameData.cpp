/*
 * Keeps one saved-game record in memory for the whole run and passes reads and writes through to
 * it. Each accessor loads the record on first need, so callers need not wait for Start. Entry
 * access goes through Map and Vehicle, which check the index and return null for a bad one.
 * Setters change memory alone; the file follows at Save, which OnDisable also calls for a loaded
 * record.
 */
#include "playerdata/GameData.h"

#include "balance/LockedContent.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "playerdata/GameServicesScript.h"

GameData* GameData::instance = nullptr;

void GameData::Awake() {
    // The flag is needed besides Destroy because Start and OnDisable can still run on the extra
    // object, and they must neither load nor write for it.
    if (instance != nullptr && instance != this) {
        m_IsDuplicate = true;
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void GameData::Start() {
    if (m_IsDuplicate || !loadOnStart || isLoaded) return;
    // With game services present the load goes through them, so a signed-in player gets the cloud
    // copy considered; without a sign-in LoadData falls back to the local file.
    if (GameServicesScript::Instance != nullptr)
        GameServicesScript::Instance->LoadData();
    else
        Load();
}

void GameData::OnDisable() {
    // Only a loaded record is written: a fresh one in memory must not replace the player's file.
    if (!m_IsDuplicate && isLoaded) Save();
}

void GameData::OnDestroy() {
    // The comparison keeps a duplicate's destruction from clearing the pointer to the surviving
    // instance.
    if (instance == this) instance = nullptr;
}

// Reads into a separate new record and then replaces the one in memory, even when one is already
// loaded, so changes made since the last Save are dropped.
void GameData::Load() {
    CustomData loaded;
    if (Storage::Files().Load(identifier, loaded) == SaveFiles::ReadStatus::Missing)
        Log::Info("File with game data not found. Create new CustomData");
    customData = std::move(loaded);
    isLoaded = true;
}

bool GameData::Save() {
    EnsureLoaded();
    // The counter is raised before the write so the file holds the new value, and taken back on
    // failure: cloud and local copies are compared by it, and an unwritten save must not count.
    // From 7, a good write leaves 8 in both file and memory, a failed one leaves 7 in memory.
    customData.updated += 1;
    if (!Storage::Files().Save(identifier, customData)) {
        customData.updated -= 1;
        return false;
    }
    return true;
}

void GameData::EnsureLoaded() {
    if (!isLoaded) Load();
}

int GameData::GetCoins() {
    EnsureLoaded();
    return customData.coins;
}

void GameData::SetCoins(int coins) {
    EnsureLoaded();
    customData.coins = coins;
}

// A result of -1 may be passed on to the getters below, which then read false.
int GameData::GetMapIndex(const LockedContent& obj) {
    EnsureLoaded();
    for (size_t i = 0; i < customData.maps.size(); ++i)
        if (customData.maps[i].GetMapName() == obj.AssetName()) return static_cast<int>(i);
    return -1;
}

int GameData::GetVehicleIndex(const LockedContent& obj) {
    EnsureLoaded();
    for (size_t i = 0; i < customData.vehicles.size(); ++i)
        if (customData.vehicles[i].GetVehicleName() == obj.AssetName()) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the record's own list, so use it at once: Load and SetData replace the
// list and leave it dangling.
MapData* GameData::Map(int index) {
    EnsureLoaded();
    // The sign is tested first because a negative index cast to size_t would become a huge number.
    if (index >= 0 && static_cast<size_t>(index) < customData.maps.size()) return &customData.maps[index];
    Log::Error("GameData: no map entry " + std::to_string(index));
    return nullptr;
}

VehicleData* GameData::Vehicle(int index) {
    EnsureLoaded();
    if (index >= 0 && static_cast<size_t>(index) < customData.vehicles.size())
        return &customData.vehicles[index];
    Log::Error("GameData: no vehicle entry " + std::to_string(index));
    return nullptr;
}

bool GameData::GetMapUnlocked(int mapIndex) {
    MapData* map = Map(mapIndex);
    return map && map->unlocked;
}

bool GameData::GetMapCompleted(int mapIndex) {
    MapData* map = Map(mapIndex);
    return map && map->completed;
}

// The unnamed level argument has no effect, since the flags are kept per track.
void GameData::SetMapUnlocked(int mapIndex, int, bool unlocked) {
    if (MapData* map = Map(mapIndex)) map->unlocked = unlocked;
}

void GameData::SetMapCompleted(int mapIndex, int, bool completed) {
    if (MapData* map = Map(mapIndex)) map->completed = completed;
}

// Overwrites the old score without comparing, so a lower score replaces a higher one.
void GameData::SetMapHighScore(int mapIndex, int score) {
    if (MapData* map = Map(mapIndex)) map->highscore = score;
}

bool GameData::GetVehicleUnlocked(int vehicleIndex) {
    VehicleData* vehicle = Vehicle(vehicleIndex);
    return vehicle && vehicle->unlocked;
}

void GameData::SetVehicleUnlocked(int vehicleIndex, bool unlocked) {
    if (VehicleData* vehicle = Vehicle(vehicleIndex)) vehicle->unlocked = unlocked;
}

void GameData::SetVehicleHighScore(int vehicleIndex, int score) {
    if (VehicleData* vehicle = Vehicle(vehicleIndex)) vehicle->highScore = score;
}

// Returns a copy; changes to it do not reach the record.
VehicleData GameData::GetVehicleData(int vehicleIndex) {
    VehicleData* vehicle = Vehicle(vehicleIndex);
    return vehicle ? *vehicle : VehicleData();
}

std::string GameData::GetDataString() {
    EnsureLoaded();
    return customData.ToText();
}

// Leaves the counter as it came and writes no file; the caller saves. Setting isLoaded keeps the
// next access from reading the old file over the new record.
void GameData::SetData(CustomData data) {
    customData = std::move(data);
    isLoaded = true;
}
