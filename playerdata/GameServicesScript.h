#pragma once
// Connects the game to the game-services component: signs the player in at start, opens and reads the
// cloud saved game "Skarnival" after a successful sign-in and takes it over, decides where saves go,
// resolves cloud conflicts, and offers achievements and a leaderboard to the menus.
//
// Cloud take-over (once per run, after the first successful read):
// - an empty cloud copy never replaces the local record; the local record, when it holds saves, is
//   written to the cloud;
// - the first time on this install ("IsFirstTime" = 1, then 0) the cloud copy replaces the local record
//   when its counter is larger, so a fresh install gets its cloud progress;
// - later, a local record with a strictly larger counter stays and is written to the cloud; otherwise
//   the cloud copy replaces it.
// From then on saves go to the cloud as well as to the local file.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/services/SavedGames.h"
#include "playerdata/GameServicesSettings.h"

#include <cstdint>
#include <string>
#include <string_view>

class CustomData;

class GameServicesScript : public Behaviour {
public:
    static constexpr const char* SAVE_NAME = "Skarnival";
    static constexpr const char* FirstTimeKey = "IsFirstTime";

    static GameServicesScript* Instance; // set at creation

    Event<> signInEvent;            // raised after a successful sign-in
    bool isSaving = false;          // the pending cloud open is for writing
    bool isCloudDataLoaded = false; // a cloud copy has been taken over in this run
    GameServicesSettings settings;  // deployment settings; the scene builder fills them from the asset

    static void SignIn();
    static bool IsAuthenticated();

    void LoadData();
    // Saves the record: locally, and to the cloud once a cloud copy has been taken over. Returns whether
    // the local save succeeded (the cloud write completes on its own and only logs).
    bool SaveData();
    void LoadLocal();
    bool SaveLocal();

    // The conflict rule: the version with data when the other has none; else the current one only when its
    // counter is strictly greater; else the conflicting one.
    static void ResolveConflict(ConflictResolver& resolver, const SavedGameMetadata& current,
                                const std::string& currentData, const SavedGameMetadata& conflicting,
                                const std::string& conflictingData);

    static void UnlockAchievement(std::string_view id);
    static void IncrementAchievement(std::string_view id, int stepsToIncrement);
    static void IncrementAchievementByName(std::string_view name, int stepsToIncrement);
    static void AchievementUnlockedByName(std::string_view name);
    // The id named `name` in the identifier table, or the empty string.
    static std::string GetServiceId(std::string_view name);
    static void AddScoreToLeaderboard(std::string_view leaderboardId, long score);
    static void ShowAchievementsUI();
    static void ShowLeaderboardUI();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OpenSavedGame();
    void OnSavedGameOpened(SavedGameRequestStatus status, const SavedGameMetadata& game);
    void OnSavedGameDataRead(SavedGameRequestStatus status, const std::string& data);
    void SaveGame(const SavedGameMetadata& game);
    // Applies the take-over rule to the cloud text; returns whether the local record should go to the cloud.
    bool TakeOver(const std::string& cloudData);
    void ReplaceLocalRecord(CustomData cloud);

    bool m_LastLocalSave = false; // result of the last SaveLocal
};
