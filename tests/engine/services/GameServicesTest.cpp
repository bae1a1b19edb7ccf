/*
 * Drives sign-in, saved games, achievements and leaderboards through GameServices objects that
 * share a temporary account folder, so two objects act as two devices or two players. The helpers
 * turn callback requests into plain return values, which works only because each callback runs
 * before its request returns. A saved game is opened first, and the metadata from that open is
 * then passed to the read or the commit. That metadata ties a commit to the version it was opened
 * from: two commits from one version leave a conflict for the next open to settle.
 */
#include "engine/services/GameServices.h"
#include "engine/core/Log.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Configurations made from the same folder share one account directory, which is what lets
// separate services see each other's saves and scores.
GameServicesConfig ConfigFor(const TempFolder& folder, bool signInSucceeds = true,
                             std::string player = "Ann") {
    GameServicesConfig config;
    config.accountFolder = folder.Path() / "account";
    config.signInSucceeds = signInSucceeds;
    config.playerName = std::move(player);
    return config;
}

// The result starts false, so a callback that never ran counts as a failed sign-in.
bool SignIn(GameServices& services) {
    bool result = false;
    services.Authenticate([&](bool ok) { result = ok; });
    return result;
}

// What one open reported. The status starts as an error so that an open whose completion callback
// never ran cannot pass for a success.
struct Opened {
    SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
    SavedGameMetadata game;
    int conflicts = 0;
};

// Opens "Skarnival"; on a conflict `choose` picks original (true) or unmerged (false).
Opened Open(GameServices& services,
            std::function<bool(const std::string&, const std::string&)> chooseOriginal = {}) {
    // Both callbacks write to this local by reference, so they must have finished before the
    // function returns it.
    Opened opened;
    services.SavedGame().OpenWithManualConflictResolution(
        "Skarnival", DataSource::ReadCacheOrNetwork,
        [&](ConflictResolver& resolver, const SavedGameMetadata& original, const std::string& originalData,
            const SavedGameMetadata& unmerged, const std::string& unmergedData) {
            ++opened.conflicts;
            // With no chooser the resolver is left untouched and the conflict stays unresolved;
            // ConflictLeftUnresolvedFailsTheOpen relies on this.
            if (chooseOriginal)
                resolver.ChooseMetadata(chooseOriginal(originalData, unmergedData) ? original : unmerged);
        },
        [&](SavedGameRequestStatus status, const SavedGameMetadata& game) {
            opened.status = status;
            opened.game = game;
        });
    return opened;
}

std::string Read(GameServices& services, const SavedGameMetadata& game) {
    std::string data = "<none>";
    services.SavedGame().ReadBinaryData(game, [&](SavedGameRequestStatus status, const std::string& bytes) {
        if (status == SavedGameRequestStatus::Success) data = bytes;
    });
    return data;
}

// The metadata decides which version the data is written on top of, so pass the one from the
// latest open unless a conflict is wanted.
bool Commit(GameServices& services, const SavedGameMetadata& game, const std::string& data) {
    bool ok = false;
    services.SavedGame().CommitUpdate(game, {}, data,
                                      [&](SavedGameRequestStatus status, const SavedGameMetadata&) {
                                          ok = status == SavedGameRequestStatus::Success;
                                      });
    return ok;
}

} // namespace

TEST(GameServices, SignInFollowsTheSettingAndSignedOutRequestsFail) {
    TempFolder folder;
    GameServices refused(ConfigFor(folder, false));
    EXPECT_FALSE(SignIn(refused));
    EXPECT_FALSE(refused.IsAuthenticated());
    EXPECT_EQ(Open(refused).status, SavedGameRequestStatus::AuthenticationError);
    // Starts true so that the false expected below must have come from the callback.
    bool reported = true;
    refused.Achievement().ReportProgress("a", 100, [&](bool ok) { reported = ok; });
    EXPECT_FALSE(reported);
    refused.Leaderboard().ReportScore(5, "board", [&](bool ok) { reported = ok; });
    EXPECT_FALSE(reported);

    GameServices granted(ConfigFor(folder));
    EXPECT_TRUE(SignIn(granted));
    EXPECT_TRUE(granted.IsAuthenticated());
}

TEST(GameServices, SavedGameStartsEmptyAndKeepsTheLastCommit) {
    TempFolder folder;
    GameServices services(ConfigFor(folder));
    SignIn(services);
    Opened fresh = Open(services);
    ASSERT_EQ(fresh.status, SavedGameRequestStatus::Success);
    // A save that was never written opens successfully with version 0 and empty data, so the game
    // needs no separate path for its first run.
    EXPECT_EQ(fresh.game.version, 0u);
    EXPECT_EQ(Read(services, fresh.game), "");

    ASSERT_TRUE(Commit(services, fresh.game, "first"));
    Opened again = Open(services);
    EXPECT_EQ(Read(services, again.game), "first");
    // Commits from the reopened metadata, not from fresh.game. Writing from fresh.game again would
    // be a second write from version 0, and the next open would report a conflict.
    ASSERT_TRUE(Commit(services, again.game, "second"));
    Opened last = Open(services);
    EXPECT_EQ(last.conflicts, 0);
    EXPECT_EQ(Read(services, last.game), "second");
}

TEST(GameServices, TwoDevicesWritingFromOneVersionMakeAConflictTheGameResolves) {
    TempFolder folder;
    GameServices phone(ConfigFor(folder));
    GameServices tablet(ConfigFor(folder));
    SignIn(phone);
    SignIn(tablet);
    Commit(phone, Open(phone).game, "base");
    // Both devices open before either commits, so both hold the version of "base". The phone's
    // commit moves the save on and leaves the tablet's metadata behind.
    Opened onPhone = Open(phone);
    Opened onTablet = Open(tablet);
    ASSERT_TRUE(Commit(phone, onPhone.game, "phone"));
    // The late commit still succeeds: its data is kept beside the current save, and the conflict
    // first shows at the next open.
    ASSERT_TRUE(Commit(tablet, onTablet.game, "tablet")); // written from a version no longer current

    std::string seen;
    // The original is the version committed first and the unmerged one is the late arrival.
    // Returning false picks the unmerged data, so the save must then read "tablet".
    Opened resolved = Open(phone, [&](const std::string& original, const std::string& unmerged) {
        seen = original + "|" + unmerged;
        return false;
    });
    EXPECT_EQ(resolved.conflicts, 1);
    EXPECT_EQ(seen, "phone|tablet");
    ASSERT_EQ(resolved.status, SavedGameRequestStatus::Success);
    EXPECT_EQ(Read(phone, resolved.game), "tablet");
    EXPECT_EQ(Open(tablet).conflicts, 0); // the choice is final for every device
}

TEST(GameServices, ConflictLeftUnresolvedFailsTheOpen) {
    TempFolder folder;
    GameServices a(ConfigFor(folder));
    GameServices b(ConfigFor(folder));
    SignIn(a);
    SignIn(b);
    // Neither device has written yet, so both commits start from version 0: a conflict needs no
    // earlier save.
    Opened fromA = Open(a);
    Opened fromB = Open(b);
    Commit(a, fromA.game, "a");
    Commit(b, fromB.game, "b");
    // Capturing starts before the open that logs the error. InternalError is also the starting
    // status in Opened, so the log message is what proves the cause.
    LogCapture log;
    EXPECT_EQ(Open(a).status, SavedGameRequestStatus::InternalError);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "left unresolved"));
}

TEST(GameServices, AchievementsAndLeaderboardKeepProgressAndBestScores) {
    TempFolder folder;
    GameServices ann(ConfigFor(folder, true, "Ann"));
    GameServices bob(ConfigFor(folder, true, "Bob"));
    SignIn(ann);
    SignIn(bob);

    bool ok = true;
    ann.Achievement().ReportProgress("", 100, [&](bool result) { ok = result; });
    EXPECT_FALSE(ok); // an unknown name's empty id is refused
    ann.Achievement().ReportProgress("first_win", 100, nullptr);
    // Steps add up, 3 + 2 = 5, and do not unlock the achievement by themselves here, whereas a
    // reported progress of 100 unlocks "first_win" with 0 steps. The refused empty id leaves no
    // entry, so two remain.
    ann.Achievement().IncrementAchievement("drifter", 3, nullptr);
    ann.Achievement().IncrementAchievement("drifter", 2, nullptr);
    auto achievements = ann.Achievement().Load();
    ASSERT_EQ(achievements.size(), 2u);
    for (const auto& a : achievements) {
        SCOPED_TRACE(a.id);
        EXPECT_EQ(a.unlocked, a.id == "first_win");
        EXPECT_EQ(a.steps, a.id == "drifter" ? 5 : 0);
    }

    ann.Leaderboard().ReportScore(300, "drift", nullptr);
    ann.Leaderboard().ReportScore(200, "drift", nullptr); // lower than her best: kept at 300
    bob.Leaderboard().ReportScore(450, "drift", nullptr);
    // The board holds one entry per player, best score first: Bob's 450, then Ann's 300. Bob's
    // score is visible through Ann's services because the account folder is shared.
    auto board = ann.Leaderboard().Load("drift");
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0].player, "Bob");
    EXPECT_EQ(board[0].score, 450);
    EXPECT_EQ(board[1].score, 300);
    // A board with no scores loads as an empty list.
    EXPECT_TRUE(ann.Leaderboard().Load("other").empty());
}
