#pragma once
// Owner of the saved-game record: keeps it in memory, reads it from and writes it to the local file
// "GameData" in the data folder, and answers the profile's lookups of built-in cars and tracks.
// A process-wide singleton: the first instance wins and survives scene changes.
#include "engine/core/Behaviour.h"
#include "playerdata/CustomData.h"

#include <string>

class LockedContent;

class GameData : public Behaviour {
public:
    static GameData* instance; // the one live GameData, null when none

    CustomData customData;               // the record in memory
    bool loadOnStart = true;             // load the record on the first frame
    bool isLoaded = false;               // the record has been loaded (or created)
    std::string identifier = "GameData"; // name of the local save file

    // Reads the local file into a new record; a missing or damaged file gives a fresh record.
    void Load();
    // Raises `updated` and writes the record. False (logged) when the write failed; the counter then
    // stays as it was. Every operation below loads the record first when it is not loaded yet, so an
    // unloaded record never replaces the file.
    bool Save();

    int GetCoins();
    void SetCoins(int coins); // memory only

    // Index of the first entry whose name equals the asset's name exactly, -1 when none.
    int GetMapIndex(const LockedContent& obj);
    int GetVehicleIndex(const LockedContent& obj);

    // Entry access by index; an index outside the list reads false and writes nothing (logged).
    bool GetMapUnlocked(int mapIndex);
    bool GetMapCompleted(int mapIndex);
    void SetMapUnlocked(int mapIndex, int levelIndex, bool unlocked);
    void SetMapCompleted(int mapIndex, int levelIndex, bool completed);
    void SetMapHighScore(int mapIndex, int score);
    bool GetVehicleUnlocked(int vehicleIndex);
    void SetVehicleUnlocked(int vehicleIndex, bool unlocked);
    void SetVehicleHighScore(int vehicleIndex, int score);
    // The entry, or a blank one for an index outside the list (logged).
    VehicleData GetVehicleData(int vehicleIndex);

    // The record in the cloud text form (the same JSON as the local file).
    std::string GetDataString();
    void SetData(CustomData data);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EnsureLoaded();
    MapData* Map(int index);
    VehicleData* Vehicle(int index);

    bool m_IsDuplicate = false; // a second instance on its way out: it never touches the file
};
