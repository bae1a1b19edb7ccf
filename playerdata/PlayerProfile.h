#pragma once
// The player's lasting data as one static facade: nickname, region, lifetime statistics, best times,
// bought and finished content, paint choices and money. Preference entries hold most of it; money and the
// flags of built-in cars and tracks live in the saved-game record (GameData) and the money holder.
#include "engine/core/Event.h"

#include <string>
#include <string_view>

class CarColorPreset;
class LockedContent;
namespace GameBalance {
class CarPreset;
class TrackPreset;
} // namespace GameBalance

class PlayerProfile {
public:
    // Raised with the new balance when Money is written with a different value (and again with the old one
    // when that change could not be saved).
    static Event<int> OnMoneyChanged;

    // Created on first read as "Player N", 0 <= N <= 99998. An empty write is ignored.
    static std::string NickName();
    static void SetNickName(std::string_view value);
    // The multiplayer region token; empty means automatic.
    static std::string ServerToken();
    static void SetServerToken(std::string_view value);

    static int TotalScore();
    static void SetTotalScore(int value);
    static float RaceTime(); // total driving time, s
    static void SetRaceTime(float value);
    static float TotalDistance();
    static void SetTotalDistance(float value);
    static int BestScore();
    static void SetBestScore(int value);
    static std::string BestScoreCar(); // "--" until a best score is set
    static void SetBestScoreCar(std::string_view value);

    // Best race and lap time on a track, s; 0 means none.
    static void SetRaceTimeForTrack(const GameBalance::TrackPreset& track, float time);
    static float GetRaceTimeForTrack(const GameBalance::TrackPreset& track);
    static void SetBestLapForTrack(const GameBalance::TrackPreset& track, float time);
    static float GetBestLapForTrack(const GameBalance::TrackPreset& track);

    // The balance of the money holder (0, logged, when there is none).
    static int Money();
    // Does nothing for the current value; else raises OnMoneyChanged, then sets and saves the balance.
    // Returns false when the balance could not be saved (it then stays as it was).
    static bool SetMoney(int value);

    static void SetObjectAsBought(const LockedContent& obj);
    static bool ObjectIsBought(const LockedContent& obj);
    // Undoes SetObjectAsBought (a purchase whose payment could not be saved).
    static void ClearObjectBought(const LockedContent& obj);
    static void SetTrackAsComplited(const GameBalance::TrackPreset& track);
    static bool TrackIsComplited(const GameBalance::TrackPreset& track);

    // Stores the index of `color` in the car's colour list; a colour not in the list is not stored (logged).
    static void SetCarColor(const GameBalance::CarPreset& car, const CarColorPreset& color);
    static int GetCarColorIndex(const GameBalance::CarPreset& car);
    // The chosen colour; a stored index outside the list gives the first colour.
    static CarColorPreset GetCarColor(const GameBalance::CarPreset& car);
};
