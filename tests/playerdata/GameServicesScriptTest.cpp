/*
 * Checks how the game settles its local record against the copy in the cloud. A Device opens the
 * same account folder through its own GameServices, so a test can plant a cloud version, start the
 * game on that account and read back what the game wrote. The updated counter decides which record
 * wins, while the coins show which one did. Commit needs the metadata that Open returns, so a
 * Device opens before it commits.
 */
#include "engine/core/Log.h"
#include "engine/services/GameServices.h"
#include "playerdata/PlayerProfile.h"
#include "tests/playerdata/PlayerDataFixture.h"

using CloudSave = PlayerDataTest;

namespace {

// Builds a record with default progress, so two texts differ just in counter and coins.
std::string RecordText(uint64_t updated, int coins) {
    CustomData data;
    data.updated = updated;
    data.coins = coins;
    return data.ToText();
}

// Another device on the same account, outside the game.
class Device {
public:
    // Signs in at once, so a new Device is ready to open the save. Config is static because it
    // runs in the initializer list, before m_Services exists.
    explicit Device(const std::filesystem::path& account) : m_Services(Config(account)) {
        m_Services.Authenticate(nullptr);
    }

    // Opens the save and settles a conflict with the given callback, by default the game's own
    // rule. The metadata is returned straight after the call, so this relies on the service
    // running its callback before the call returns.
    SavedGameMetadata
    Open(const SavedGames::ConflictCallback& onConflict = GameServicesScript::ResolveConflict) {
        SavedGameMetadata opened;
        m_Services.SavedGame().OpenWithManualConflictResolution(
            GameServicesScript::SAVE_NAME, DataSource::ReadNetworkOnly, onConflict,
            [&](SavedGameRequestStatus status, const SavedGameMetadata& game) {
                EXPECT_EQ(status, SavedGameRequestStatus::Success);
                opened = game;
            });
        return opened;
    }
    // Writes on top of the version described by game. Two commits based on the same version leave
    // a conflict for the next Open, which the conflict test uses.
    void Commit(const SavedGameMetadata& game, const std::string& text) {
        m_Services.SavedGame().CommitUpdate(game, {}, text,
                                            [](SavedGameRequestStatus status, const SavedGameMetadata&) {
                                                EXPECT_EQ(status, SavedGameRequestStatus::Success);
                                            });
    }
    // Opens again before reading, so it sees the latest version with conflicts settled by the
    // game's rule. The starting text tells a callback that never ran from a save that is empty.
    std::string Read() {
        std::string text = "<unread>";
        m_Services.SavedGame().ReadBinaryData(
            Open(), [&](SavedGameRequestStatus, const std::string& data) { text = data; });
        return text;
    }
    // Gives -1 when the cloud text is not a readable record, which cannot be confused with a
    // balance of 0.
    int CloudCoins() {
        auto cloud = CustomData::FromText(Read());
        return cloud ? cloud->coins : -1;
    }

private:
    static GameServicesConfig Config(const std::filesystem::path& account) {
        GameServicesConfig config;
        config.accountFolder = account;
        return config;
    }
    GameServices m_Services;
};

} // namespace

TEST_F(CloudSave, ConflictRuleTakesTheLaterCounterTheConflictingOnATieAndNeverAnEmptyVersion) {
    struct Case {
        const char* what;
        std::string current;
        std::string conflicting;
        bool choosesCurrent;
    };
    // Coins of 1 and 2 mark the two sides. With equal counters of 4 the conflicting side wins;
    // with 5 against 4 the current one does. Empty or cut-off text loses even to a counter of 1.
    const Case cases[] = {
        {"equal counters", RecordText(4, 1), RecordText(4, 2), false},
        {"current later", RecordText(5, 1), RecordText(4, 2), true},
        {"conflicting later", RecordText(3, 1), RecordText(4, 2), false},
        {"current empty", "", RecordText(1, 2), false},
        {"conflicting empty", RecordText(1, 1), "", true},
        {"conflicting unreadable", RecordText(1, 1), "{\"upd", true},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate account folder for each case keeps an earlier result out of the next one.
        const auto account = m_Folder.Path() / ("conflict" + std::to_string(round++));
        Device first(account), second(account);
        // Both write from the same (empty) version: the account keeps both, current first.
        SavedGameMetadata fromFirst = first.Open(), fromSecond = second.Open();
        first.Commit(fromFirst, c.current);
        second.Commit(fromSecond, c.conflicting);
        int conflicts = 0;
        // Counts the call and then passes it on to the game's rule, so the test sees both that a
        // conflict arose and how it was settled.
        first.Open([&](ConflictResolver& resolver, const SavedGameMetadata& current,
                       const std::string& currentData, const SavedGameMetadata& conflicting,
                       const std::string& conflictingData) {
            ++conflicts;
            GameServicesScript::ResolveConflict(resolver, current, currentData, conflicting, conflictingData);
        });
        // One call means the first answer settled the conflict.
        EXPECT_EQ(conflicts, 1);
        // Read opens the save afresh, so this checks the version that was stored, not just the
        // choice made in the callback.
        EXPECT_EQ(first.Read(), c.choosesCurrent ? c.current : c.conflicting);
    }
}

TEST_F(CloudSave, AFreshInstallThatSignsInGetsItsCloudProgress) {
    const GameServicesSettings account = Account();
    Device tablet(account.accountFolder);
    // Placed in the cloud before the game starts. Its counter of 12 beats the 0 of a record that
    // was never saved.
    tablet.Commit(tablet.Open(), RecordText(12, 4000));

    LogCapture log;
    StartGame(account);
    EXPECT_TRUE(log.Contains(LogLevel::Log, "Authentication succedded"));
    EXPECT_TRUE(log.Contains(LogLevel::Log, "First time: cloud data (12) > local data (0)"));
    EXPECT_TRUE(GameServicesScript::Instance->isCloudDataLoaded);
    EXPECT_EQ(PlayerProfile::Money(), 4000);
    EXPECT_EQ(StoredRecord()["coins"], 4000);
    // Turns 0 once the first take-over is done. After a failed sign-in it stays 1, as a later test
    // checks.
    EXPECT_EQ(Storage::Preferences().GetInt("IsFirstTime"), 0);

    // From now on every save goes to the cloud as well.
    ASSERT_TRUE(CashManager::instance->AddCash(100));
    EXPECT_TRUE(log.Contains(LogLevel::Log, "Written to the cloud was succesful"));
    // 4000 + 100, read through the other device and so from the cloud rather than from the game's
    // memory.
    EXPECT_EQ(tablet.CloudCoins(), 4100);
}

TEST_F(CloudSave, AnEmptyCloudCopyNeverReplacesProgress) {
    // With sign-in failing, the 700 and the 50 added to it stay in the local record.
    StartGame(Account(false)); // played signed out first
    ASSERT_TRUE(CashManager::instance->SaveCash(700));
    ASSERT_TRUE(CashManager::instance->AddCash(50));
    EXPECT_FALSE(GameServicesScript::Instance->isCloudDataLoaded);

    StartGame(Account()); // then signed in to an account that has no saved game yet
    EXPECT_EQ(PlayerProfile::Money(), 750);
    // The flag is set even though the cloud held no save: the take-over itself is complete.
    EXPECT_TRUE(GameServicesScript::Instance->isCloudDataLoaded);
    EXPECT_EQ(Device(Account().accountFolder).CloudCoins(), 750); // the progress was written to the cloud
}

TEST_F(CloudSave, LaterTakeOversKeepTheRecordWithTheLargerCounter) {
    const GameServicesSettings account = Account();
    // Uses up the first take-over, so the starts below follow the path that compares counters.
    StartGame(account); // first take-over done (nothing in the cloud)
    ASSERT_TRUE(CashManager::instance->SaveCash(300));
    Device phone(account.accountFolder);
    // Read after the save, so the phone's counters can be set relative to it. If it is 3, the
    // phone's 2 loses and its 53 wins.
    const uint64_t local = StoredRecord()["updated"].get<uint64_t>();

    phone.Commit(phone.Open(), RecordText(local - 1, 99)); // older than the local record
    LogCapture log;
    StartGame(account);
    EXPECT_TRUE(log.Contains(LogLevel::Log, "Not fist time: local data"));
    EXPECT_EQ(PlayerProfile::Money(), 300);
    // The local record is also written back, replacing the phone's 99 in the cloud.
    EXPECT_EQ(phone.CloudCoins(), 300);

    phone.Commit(phone.Open(), RecordText(local + 50, 5000)); // newer
    StartGame(account);
    EXPECT_EQ(PlayerProfile::Money(), 5000);
}

TEST_F(CloudSave, AFailedSignInPlaysOnTheLocalRecord) {
    LogCapture log;
    StartGame(Account(false));
    EXPECT_TRUE(log.Contains(LogLevel::Log, "Authentication failed"));
    EXPECT_FALSE(GameServicesScript::IsAuthenticated());
    ASSERT_TRUE(CashManager::instance->AddCash(20));
    EXPECT_TRUE(
        log.Contains(LogLevel::Log, "GameServicesScript(SaveData): cloud data not loaded -> local save"));
    EXPECT_EQ(StoredRecord()["coins"], 20);
    // Still 1, so a later successful sign-in counts as the first time.
    EXPECT_EQ(Storage::Preferences().GetInt("IsFirstTime"), 1);
}

TEST_F(CloudSave, IdentifiersComeFromTheSettingsAssetAndAnUnknownNameGivesAnEmptyId) {
    GameServicesSettings shipped = GameServicesSettings::FromFile(
        std::filesystem::path(SKARNIVAL_SOURCE_DIR) / "assets" / GameServicesSettings::AssetPath);
    EXPECT_TRUE(shipped.serviceIds.contains("leaderboard_race_track_drift"));
    // The ids come from the shipped asset, but scores and saves go to the test's own account
    // folder.
    shipped.accountFolder = Account().accountFolder;
    StartGame(shipped);
    const std::string board = GameServicesScript::GetServiceId("leaderboard_race_track_drift");
    EXPECT_FALSE(board.empty());
    EXPECT_EQ(GameServicesScript::GetServiceId("no_such_id"), "");

    LogCapture log;
    GameServicesScript::AddScoreToLeaderboard(board, 1500);
    EXPECT_TRUE(log.Contains(LogLevel::Log, "Add Score to leaderboard: " + board + " => succedded"));
    GameServicesScript::AddScoreToLeaderboard(GameServicesScript::GetServiceId("no_such_id"), 1500);
    // The two spaces before the arrow are where the empty id stands.
    EXPECT_TRUE(log.Contains(LogLevel::Log, "Add Score to leaderboard:  => failed"));
    EXPECT_EQ(GameServices::Active()->Leaderboard().Load(board).at(0).score, 1500);

    GameServicesScript::AchievementUnlockedByName("no_such_id"); // an empty id: ignored by the service
    EXPECT_TRUE(GameServices::Active()->Achievement().Load().empty());
}
