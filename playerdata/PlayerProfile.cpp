/*
 * Reads and writes lasting values through stateless static calls that pick the right store each
 * time. A bought or finished flag is looked up by index in the record first, and only content
 * without an index falls back to a preference entry, where the key's presence is the flag. Money
 * goes through the cash holder, and listeners hear of a change before it is saved. Setting,
 * reading and clearing a flag must choose the same store, or a flag written in one place would be
 * looked for in another.
 */
#include "playerdata/PlayerProfile.h"

#include "balance/CarPreset.h"
#include "balance/TrackPreset.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "playerdata/CashManager.h"
#include "playerdata/GameData.h"

#include <random>

Event<int> PlayerProfile::OnMoneyChanged;

namespace {

// These strings name entries on the player's device. Changing one, even its spelling, leaves the
// earlier value unread and the player back at the default.
constexpr const char* NickNameKey = "nn";
constexpr const char* ServerTokenKey = "st";
constexpr const char* TotalScoreKey = "TotalScore";
constexpr const char* RaceTimeKey = "TimeInRace";
constexpr const char* TotalDistanceKey = "TotalDistance";
constexpr const char* BestScoreKey = "BestScore";
constexpr const char* BestScoreCarKey = "BestScore_car";
// The words from here to CompletedWord are joined with an asset name to form a key. Times and
// paint put the word first ("LapTime_" and the name), while bought and finished flags put it last
// (the name and "_Bought"). Renaming an asset therefore loses its entries.
constexpr const char* TrackRaceTimeWord = "RaceTime";
constexpr const char* TrackLapTimeWord = "LapTime";
constexpr const char* CarColorWord = "cci";
constexpr const char* BoughtWord = "Bought";
constexpr const char* CompletedWord = "Comleted";
constexpr const char* NoBestScoreCar = "--";
// Nicknames are "Player N" with N drawn from [0, NickNameNumberEnd).
constexpr int NickNameNumberEnd = 99999;

// "{0}_{1}"
std::string Composite(std::string_view first, std::string_view second) {
    return std::string(first) + "_" + std::string(second);
}

PreferenceStore& Prefs() {
    return Storage::Preferences();
}

int RandomNickNameNumber() {
    // Never from the race's random numbers: a seeded race would then differ between the first run on a
    // fresh profile (which creates the name) and every later run.
    std::random_device device;
    // Both bounds of this distribution are inclusive, so the end is lowered by one: 99999 gives 0
    // to 99998.
    return std::uniform_int_distribution<int>(0, NickNameNumberEnd - 1)(device);
}

// Two colours count as the same when paint, smoothness and mesh all match, so an equal copy is
// recognised as well as the list's own object.
bool SameColor(const CarColorPreset& a, const CarColorPreset& b) {
    return a.Color() == b.Color() && a.Smoothness() == b.Smoothness() && a.Mesh() == b.Mesh();
}

// Returns null after logging when there is no record. Callers then answer "not bought" or "not
// finished" and drop writes, without trying the preference entries.
GameData* Record() {
    if (GameData::instance == nullptr)
        Log::Error("PlayerProfile: no GameData; bought and finished flags are unknown");
    return GameData::instance;
}

} // namespace

std::string PlayerProfile::NickName() {
    if (!Prefs().HasKey(NickNameKey)) {
        std::string created = "Player " + std::to_string(RandomNickNameNumber());
        // The drawn name is stored at once, otherwise each read would give the player a different
        // number.
        Prefs().SetString(NickNameKey, created);
        return created;
    }
    return Prefs().GetString(NickNameKey);
}

void PlayerProfile::SetNickName(std::string_view value) {
    if (!value.empty()) Prefs().SetString(NickNameKey, value);
}

std::string PlayerProfile::ServerToken() {
    return Prefs().GetString(ServerTokenKey, "");
}
void PlayerProfile::SetServerToken(std::string_view value) {
    Prefs().SetString(ServerTokenKey, value);
}

int PlayerProfile::TotalScore() {
    return Prefs().GetInt(TotalScoreKey, 0);
}
void PlayerProfile::SetTotalScore(int value) {
    Prefs().SetInt(TotalScoreKey, value);
}
float PlayerProfile::RaceTime() {
    return Prefs().GetFloat(RaceTimeKey, 0.0f);
}
void PlayerProfile::SetRaceTime(float value) {
    Prefs().SetFloat(RaceTimeKey, value);
}
float PlayerProfile::TotalDistance() {
    return Prefs().GetFloat(TotalDistanceKey, 0.0f);
}
void PlayerProfile::SetTotalDistance(float value) {
    Prefs().SetFloat(TotalDistanceKey, value);
}
int PlayerProfile::BestScore() {
    return Prefs().GetInt(BestScoreKey, 0);
}
void PlayerProfile::SetBestScore(int value) {
    Prefs().SetInt(BestScoreKey, value);
}
std::string PlayerProfile::BestScoreCar() {
    return Prefs().GetString(BestScoreCarKey, NoBestScoreCar);
}
void PlayerProfile::SetBestScoreCar(std::string_view value) {
    Prefs().SetString(BestScoreCarKey, value);
}

void PlayerProfile::SetRaceTimeForTrack(const GameBalance::TrackPreset& track, float time) {
    Prefs().SetFloat(Composite(TrackRaceTimeWord, track.AssetName()), time);
}
float PlayerProfile::GetRaceTimeForTrack(const GameBalance::TrackPreset& track) {
    return Prefs().GetFloat(Composite(TrackRaceTimeWord, track.AssetName()), 0.0f);
}
void PlayerProfile::SetBestLapForTrack(const GameBalance::TrackPreset& track, float time) {
    Prefs().SetFloat(Composite(TrackLapTimeWord, track.AssetName()), time);
}
float PlayerProfile::GetBestLapForTrack(const GameBalance::TrackPreset& track) {
    return Prefs().GetFloat(Composite(TrackLapTimeWord, track.AssetName()), 0.0f);
}

int PlayerProfile::Money() {
    if (CashManager::instance == nullptr) {
        // With a balance of 0, nothing that has a price above 0 can be bought while the holder is
        // absent.
        Log::Error("PlayerProfile: no CashManager; the balance reads 0");
        return 0;
    }
    return CashManager::instance->coins;
}

bool PlayerProfile::SetMoney(int value) {
    if (CashManager::instance == nullptr) {
        Log::Error("PlayerProfile: no CashManager; the balance was not changed");
        return false;
    }
    const int previous = CashManager::instance->coins;
    // An unchanged balance counts as success, with no event and no save.
    if (value == previous) return true;
    // Listeners run before the save, so they should use the value passed to them. With 500 coins
    // and a write of 300 they get 300; if the save fails they get 500 and the caller gets false.
    OnMoneyChanged.Invoke(value);
    if (CashManager::instance->SaveCash(value)) return true;
    OnMoneyChanged.Invoke(previous); // what is shown must be what is kept
    return false;
}

// Tries the map list, then the vehicle list, then a preference entry; a negative index means "not
// in this list". The stored 0 carries no meaning, because ObjectIsBought tests only that the key
// exists.
void PlayerProfile::SetObjectAsBought(const LockedContent& obj) {
    GameData* record = Record();
    if (record == nullptr) return;
    if (int map = record->GetMapIndex(obj); map >= 0)
        record->SetMapUnlocked(map, 0, true);
    else if (int vehicle = record->GetVehicleIndex(obj); vehicle >= 0)
        record->SetVehicleUnlocked(vehicle, true);
    else
        Prefs().SetInt(Composite(obj.AssetName(), BoughtWord), 0);
}

bool PlayerProfile::ObjectIsBought(const LockedContent& obj) {
    GameData* record = Record();
    if (record == nullptr) return false;
    if (int map = record->GetMapIndex(obj); map >= 0) return record->GetMapUnlocked(map);
    if (int vehicle = record->GetVehicleIndex(obj); vehicle >= 0) return record->GetVehicleUnlocked(vehicle);
    // Reading the value instead would be wrong, since a bought object's entry holds 0.
    return Prefs().HasKey(Composite(obj.AssetName(), BoughtWord));
}

// Follows the same search order as SetObjectAsBought. The preference entry has to be deleted,
// because any value left under the key would still read as bought.
void PlayerProfile::ClearObjectBought(const LockedContent& obj) {
    GameData* record = Record();
    if (record == nullptr) return;
    if (int map = record->GetMapIndex(obj); map >= 0)
        record->SetMapUnlocked(map, 0, false);
    else if (int vehicle = record->GetVehicleIndex(obj); vehicle >= 0)
        record->SetVehicleUnlocked(vehicle, false);
    else
        Prefs().DeleteKey(Composite(obj.AssetName(), BoughtWord));
}

// A track has no vehicle lookup to go through: it is either in the map list or gets a preference
// entry that marks it finished by existing.
void PlayerProfile::SetTrackAsComplited(const GameBalance::TrackPreset& track) {
    GameData* record = Record();
    if (record == nullptr) return;
    if (int map = record->GetMapIndex(track); map >= 0)
        record->SetMapCompleted(map, 0, true);
    else
        Prefs().SetInt(Composite(track.AssetName(), CompletedWord), 0);
}

bool PlayerProfile::TrackIsComplited(const GameBalance::TrackPreset& track) {
    GameData* record = Record();
    if (record == nullptr) return false;
    if (int map = record->GetMapIndex(track); map >= 0) return record->GetMapCompleted(map);
    return Prefs().HasKey(Composite(track.AssetName(), CompletedWord));
}

// Only the position of the first matching colour is kept, so reordering a car's colour list
// changes what players see on cars they have already painted.
void PlayerProfile::SetCarColor(const GameBalance::CarPreset& car, const CarColorPreset& color) {
    const auto& colors = car.AvailibleColors();
    for (size_t i = 0; i < colors.size(); ++i)
        if (SameColor(colors[i], color)) {
            Prefs().SetInt(Composite(CarColorWord, car.AssetName()), static_cast<int>(i));
            return;
        }
    Log::Warning("PlayerProfile: colour not offered for " + car.AssetName() + "; choice not stored");
}

// Returns the stored number unchecked, or 0 when nothing was chosen. It may lie outside the
// current list, so code that indexes with it needs its own range check, as in GetCarColor.
int PlayerProfile::GetCarColorIndex(const GameBalance::CarPreset& car) {
    return Prefs().GetInt(Composite(CarColorWord, car.AssetName()), 0);
}

CarColorPreset PlayerProfile::GetCarColor(const GameBalance::CarPreset& car) {
    const auto& colors = car.AvailibleColors();
    // This test must come before the fallback below, since front() on an empty list is undefined.
    if (colors.empty()) {
        Log::Error("PlayerProfile: " + car.AssetName() + " has no colours");
        return {};
    }
    const int index = GetCarColorIndex(car);
    // A stored 5 with only three colours left gives the first colour. The entry itself is not
    // rewritten.
    if (index < 0 || static_cast<size_t>(index) >= colors.size()) return colors.front();
    return colors[static_cast<size_t>(index)];
}
