/*
 * Runs the cloud side of saving as a chain of callbacks. Start activates the services and signs
 * in; success leads to LoadData, which opens the saved game, reads it and lets TakeOver choose
 * between the cloud and local records by their save counters. When the local one should go up,
 * SaveData opens the saved game again, this time for writing. Both directions share OpenSavedGame,
 * and isSaving tells its completion which one is meant. Without a sign-in, or when the open fails,
 * loads and saves use the local file.
 */
#include "playerdata/GameServicesScript.h"

#include "engine/core/Log.h"
#include "engine/services/GameServices.h"
#include "engine/storage/Storage.h"
#include "playerdata/CashManager.h"
#include "playerdata/CustomData.h"
#include "playerdata/GameData.h"
#include "playerdata/PlayerProfile.h"

#include <optional>

GameServicesScript* GameServicesScript::Instance = nullptr;

namespace {

constexpr const char* LogPrefix = "GameServicesScript";

GameServices* Services() {
    return GameServices::Active();
}

// Gives none both for empty text and for text that is not a record; a caller that must tell them
// apart checks the text itself, as TakeOver does.
std::optional<CustomData> RecordOf(const std::string& data) {
    if (data.empty()) return std::nullopt;
    return CustomData::FromText(data);
}

} // namespace

void GameServicesScript::Awake() {
    Instance = this;
}

void GameServicesScript::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameServicesScript::Start() {
    // Written just when the key is missing, so the 0 that TakeOver stores later survives the next
    // start.
    if (!Storage::Preferences().HasKey(FirstTimeKey)) Storage::Preferences().SetInt(FirstTimeKey, 1);

    GameServicesConfig config;
    config.accountFolder = settings.AccountFolderIn(Storage::Folder());
    config.signInSucceeds = settings.signInSucceeds;
    config.playerName = PlayerProfile::NickName();
    config.savedGamesEnabled = true;
    config.debugLogging = true;
    // Activation must come before SignIn, which works on the active services.
    GameServices::Activate(std::move(config));
    SignIn();
}

void GameServicesScript::SignIn() {
    GameServices* services = Services();
    if (services == nullptr) {
        Log::Error("Authentication failed");
        return;
    }
    services->Authenticate([](bool success) {
        if (!success) {
            Log::Info("Authentication failed");
            return;
        }
        Log::Info("Authentication succedded");
        // The answer may arrive after this object is gone, so the callback goes through Instance
        // rather than a captured pointer.
        if (Instance == nullptr) return;
        // The load is started before the event is raised, so listeners run after the cloud open
        // has been requested.
        Instance->LoadData();
        Instance->signInEvent.Invoke();
    });
}

bool GameServicesScript::IsAuthenticated() {
    return Services() != nullptr && Services()->IsAuthenticated();
}

void GameServicesScript::LoadLocal() {
    if (GameData::instance != nullptr) GameData::instance->Load();
}

bool GameServicesScript::SaveLocal() {
    // The result is also kept in a member because a save made inside a cloud callback cannot
    // return it to SaveData.
    m_LastLocalSave = GameData::instance != nullptr && GameData::instance->Save();
    if (GameData::instance == nullptr) Log::Error("GameServicesScript: no GameData to save");
    return m_LastLocalSave;
}

void GameServicesScript::LoadData() {
    if (!IsAuthenticated()) {
        LoadLocal();
        return;
    }
    // Must be set before the open, since OnSavedGameOpened picks reading or writing by it.
    isSaving = false;
    OpenSavedGame();
}

bool GameServicesScript::SaveData() {
    // Until a cloud copy has been taken over, its counter has not been compared with the local
    // one, and writing now could replace newer cloud progress.
    if (!isCloudDataLoaded) {
        Log::Info(std::string(LogPrefix) + "(SaveData): cloud data not loaded -> local save");
        return SaveLocal();
    }
    if (!IsAuthenticated()) {
        Log::Info(std::string(LogPrefix) + "(SaveData): user is not authenticated -> local save");
        return SaveLocal();
    }
    Log::Info(std::string(LogPrefix) + "(SaveData): saving to the cloud");
    isSaving = true;
    // Cleared first so that the result of an earlier save is not reported for this one.
    m_LastLocalSave = false;
    OpenSavedGame(); // its completion saves locally too
    return m_LastLocalSave;
}

// Callers check IsAuthenticated first, because the active services are used here without a null
// test.
void GameServicesScript::OpenSavedGame() {
    Services()->SavedGame().OpenWithManualConflictResolution(
        SAVE_NAME, DataSource::ReadCacheOrNetwork, &GameServicesScript::ResolveConflict,
        [this](SavedGameRequestStatus status, const SavedGameMetadata& game) {
            OnSavedGameOpened(status, game);
        });
}

void GameServicesScript::OnSavedGameOpened(SavedGameRequestStatus status, const SavedGameMetadata& game) {
    if (status == SavedGameRequestStatus::Success) {
        if (isSaving)
            SaveGame(game);
        else
            Services()->SavedGame().ReadBinaryData(
                game, [this](SavedGameRequestStatus read, const std::string& data) {
                    OnSavedGameDataRead(read, data);
                });
        return;
    }
    // The cloud could not be opened, so the same request is carried out on the local file.
    if (isSaving)
        SaveLocal();
    else
        LoadLocal();
}

void GameServicesScript::SaveGame(const SavedGameMetadata& game) {
    // The text is taken before SaveLocal raises the counter. With the counter at 7 the cloud gets
    // 7 and the local file 8, so at the next start the local record counts as newer and is sent up
    // again.
    const std::string cloudText = GameData::instance ? GameData::instance->GetDataString() : std::string();
    SaveLocal();
    // Empty text means there is no GameData, and the cloud copy is left as it is.
    if (cloudText.empty()) return;
    Services()->SavedGame().CommitUpdate(game, SavedGameMetadataUpdate{}, cloudText,
                                         [](SavedGameRequestStatus status, const SavedGameMetadata&) {
                                             Log::Info(status == SavedGameRequestStatus::Success
                                                           ? "Written to the cloud was succesful"
                                                           : "Written to the cloud was unsuccesful");
                                         });
}

void GameServicesScript::OnSavedGameDataRead(SavedGameRequestStatus status, const std::string& data) {
    // Once a copy has been taken over, later reads in the same run are ignored, so the record in
    // play is not swapped. TakeOver relies on the null test here, as it uses GameData::instance
    // directly.
    if (status != SavedGameRequestStatus::Success || isCloudDataLoaded || GameData::instance == nullptr)
        return;
    if (TakeOver(data)) SaveData();
}

// Compares counters and either replaces the local record or reports that it should be uploaded. On
// a later start, local 8 against cloud 7 uploads, while 7 against 7 takes the cloud copy. The
// first time, 7 against 7 changes neither side.
bool GameServicesScript::TakeOver(const std::string& cloudData) {
    std::optional<CustomData> cloud = RecordOf(cloudData);
    // Text without a record means damage. Returning before isCloudDataLoaded is set also keeps
    // later saves local, so they do not overwrite the damaged copy.
    if (!cloudData.empty() && !cloud) {
        // Neither side is lost: the local record stays and the cloud copy is not written over.
        Log::Error("GameServicesScript: the cloud saved game is damaged; keeping the local data");
        return false;
    }
    // Called for its side effect; without it the counter read next could be the 0 of an unloaded
    // record, and the cloud would win wrongly.
    GameData::instance->GetDataString(); // loads the local record when it is not loaded yet
    const uint64_t local = GameData::instance->customData.updated;
    const uint64_t remote = cloud ? cloud->updated : 0;
    PreferenceStore& prefs = Storage::Preferences();
    const bool firstTime = prefs.GetInt(FirstTimeKey, 0) == 1;
    // Set before returning because the SaveData call that follows a true result would otherwise
    // save locally only.
    isCloudDataLoaded = true;
    if (firstTime) prefs.SetInt(FirstTimeKey, 0);

    // Damaged text has already returned, so no record here means empty text. A counter of 0 means
    // the local record was never saved, and there is nothing to upload.
    if (!cloud) return local > 0; // an empty cloud copy never replaces progress
    if (firstTime) {
        if (remote > local) {
            Log::Info("First time: cloud data (" + std::to_string(remote) + ") > local data (" +
                      std::to_string(local) + ")");
            ReplaceLocalRecord(std::move(*cloud));
            return false;
        }
        return local > remote;
    }
    if (local > remote) {
        Log::Info("Not fist time: local data (" + std::to_string(local) + ") > cloud data (" +
                  std::to_string(remote) + ")");
        return true;
    }
    ReplaceLocalRecord(std::move(*cloud));
    return false;
}

void GameServicesScript::ReplaceLocalRecord(CustomData cloud) {
    // The record is replaced first, since the balance below is read from it.
    GameData::instance->SetData(std::move(cloud));
    // The money holder read the balance from the record once; it must follow the new record.
    if (CashManager::instance != nullptr &&
        CashManager::instance->coins != GameData::instance->customData.coins) {
        CashManager::instance->coins = GameData::instance->customData.coins;
        PlayerProfile::OnMoneyChanged.Invoke(CashManager::instance->coins);
    }
    // Saving raises the counter once more: a cloud record with 9 ends up in the local file as 10.
    SaveLocal();
}

void GameServicesScript::ResolveConflict(ConflictResolver& resolver, const SavedGameMetadata& current,
                                         const std::string& currentData, const SavedGameMetadata& conflicting,
                                         const std::string& conflictingData) {
    std::optional<CustomData> currentRecord = RecordOf(currentData);
    std::optional<CustomData> conflictingRecord = RecordOf(conflictingData);
    // A version that cannot be read counts as one without data.
    if (!currentRecord) return resolver.ChooseMetadata(conflicting);
    if (!conflictingRecord) return resolver.ChooseMetadata(current);
    // A tie goes to the conflicting version: 8 against 7 keeps the current one, 7 against 7 does
    // not.
    resolver.ChooseMetadata(currentRecord->updated > conflictingRecord->updated ? current : conflicting);
}

void GameServicesScript::UnlockAchievement(std::string_view id) {
    // Progress is a percentage, so 100.0 unlocks the achievement at once. Without a sign-in the
    // call is dropped, not queued for later.
    if (IsAuthenticated()) Services()->Achievement().ReportProgress(id, 100.0, nullptr);
}

void GameServicesScript::IncrementAchievement(std::string_view id, int stepsToIncrement) {
    if (IsAuthenticated()) Services()->Achievement().IncrementAchievement(id, stepsToIncrement, nullptr);
}

void GameServicesScript::IncrementAchievementByName(std::string_view name, int stepsToIncrement) {
    IncrementAchievement(GetServiceId(name), stepsToIncrement);
}

void GameServicesScript::AchievementUnlockedByName(std::string_view name) {
    UnlockAchievement(GetServiceId(name));
}

std::string GameServicesScript::GetServiceId(std::string_view name) {
    if (Instance == nullptr) return {};
    // The map is keyed by std::string, so the view is copied for the lookup. find is used rather
    // than the index operator, which would add an empty entry for an unknown name.
    auto it = Instance->settings.serviceIds.find(std::string(name));
    return it == Instance->settings.serviceIds.end() ? std::string() : it->second;
}

void GameServicesScript::AddScoreToLeaderboard(std::string_view leaderboardId, long score) {
    const std::string prefix = "Add Score to leaderboard: " + std::string(leaderboardId);
    if (Services() == nullptr) {
        Log::Info(prefix + " => failed");
        return;
    }
    Services()->Leaderboard().ReportScore(score, leaderboardId, [&prefix](bool success) {
        Log::Info(prefix + (success ? " => succedded" : " => failed"));
    });
}

void GameServicesScript::ShowAchievementsUI() {
    if (Services() != nullptr) Services()->ShowAchievementsUI();
}

void GameServicesScript::ShowLeaderboardUI() {
    if (Services() != nullptr) Services()->ShowLeaderboardUI();
}
