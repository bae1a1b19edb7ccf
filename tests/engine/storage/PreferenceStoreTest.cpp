/*
 * Checks that preferences survive on disk, mostly by writing through one PreferenceStore and
 * reading through a second one on the same folder. The constructor loads the file and each
 * successful set writes it, so no separate save call appears. A set that cannot be written returns
 * false but keeps its value in memory, and the next successful write carries it along. Each test
 * has its own TempFolder, which must outlive the stores opened on it.
 */
#include "engine/storage/PreferenceStore.h"
#include "engine/core/Log.h"
#include "tests/engine/storage/TempFolder.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(PreferenceStore, KeepsEachKindAcrossARestart) {
    TempFolder folder;
    {
        // The inner scope ends this store before the next one opens, so the values below can come
        // from the file alone.
        PreferenceStore store(folder.Path());
        EXPECT_TRUE(store.SetInt("Control", -2));
        EXPECT_TRUE(store.SetFloat("TimeInRace", 0.1f));
        EXPECT_TRUE(store.SetFloat("LapTime_Downtown", 3.0f)); // a whole float stays a float
        EXPECT_TRUE(store.SetString("nn", "Player 42"));
        EXPECT_TRUE(store.SetString("st", ""));
    }
    PreferenceStore store(folder.Path());
    EXPECT_EQ(store.GetInt("Control"), -2);
    // An exact comparison: the text in the file must give back the very same float, not a close
    // one.
    EXPECT_EQ(store.GetFloat("TimeInRace"), 0.1f);
    // The default of -1 differs from the stored 3, so a value read back as another kind would
    // show.
    EXPECT_EQ(store.GetFloat("LapTime_Downtown", -1.0f), 3.0f);
    EXPECT_EQ(store.GetString("nn"), "Player 42");
    EXPECT_TRUE(store.HasKey("st"));
    EXPECT_EQ(store.GetString("st", "x"), "");
}

TEST(PreferenceStore, AbsentKeyOrOtherKindReadsTheDefault) {
    TempFolder folder;
    PreferenceStore store(folder.Path());
    store.SetString("nn", "Ann");
    EXPECT_FALSE(store.HasKey("Quality"));
    EXPECT_EQ(store.GetInt("Quality", 3), 3);
    // The key exists but holds a string: it is not converted, and the caller's default is
    // returned.
    EXPECT_EQ(store.GetInt("nn", 7), 7);
    EXPECT_EQ(store.GetFloat("nn", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("Quality", "--"), "--");
}

TEST(PreferenceStore, DeleteRemovesTheKeyForGood) {
    TempFolder folder;
    {
        PreferenceStore store(folder.Path());
        // Stores 0 so that HasKey is seen to test for presence and not for a nonzero value.
        store.SetInt("Downtown_Bought", 0);
        EXPECT_TRUE(store.HasKey("Downtown_Bought"));
        EXPECT_TRUE(store.DeleteKey("Downtown_Bought"));
        EXPECT_FALSE(store.HasKey("Downtown_Bought"));
    }
    EXPECT_FALSE(PreferenceStore(folder.Path()).HasKey("Downtown_Bought"));
}

TEST(PreferenceStore, NonFiniteFloatIsRefusedAndLogged) {
    TempFolder folder;
    PreferenceStore store(folder.Path());
    store.SetFloat("TotalDistance", 12.0f);
    LogCapture log;
    EXPECT_FALSE(store.SetFloat("TotalDistance", std::nanf("")));
    EXPECT_FALSE(store.SetFloat("TotalDistance", INFINITY));
    // A refused value leaves the old one in place, unlike a failed write, which keeps the new
    // value in memory.
    EXPECT_EQ(store.GetFloat("TotalDistance"), 12.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(PreferenceStore, FailedWriteKeepsTheValueForTheNextSave) {
    TempFolder folder;
    PreferenceStore store(folder.Path());
    store.SetInt("TotalScore", 10);
    // A folder where the file should be makes the write fail.
    fs::remove(store.FilePath());
    // The entry inside lets the test see afterwards that the failed write did not clear the folder
    // away.
    fs::create_directories(store.FilePath() / "blocker");
    LogCapture log;
    EXPECT_FALSE(store.SetInt("TotalScore", 20));
    EXPECT_EQ(store.GetInt("TotalScore"), 20);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"TotalScore\" was not saved"));
    EXPECT_TRUE(fs::exists(store.FilePath() / "blocker"));

    fs::remove_all(store.FilePath());
    // Writing "Control" also brings the pending TotalScore of 20 to disk, though that key is not
    // set again.
    EXPECT_TRUE(store.SetInt("Control", 1));
    PreferenceStore after(folder.Path());
    EXPECT_EQ(after.GetInt("TotalScore"), 20);
    EXPECT_EQ(after.GetInt("Control"), 1);
}

TEST(PreferenceStore, TwoProcessesSharingAFolderKeepEachOthersKeys) {
    TempFolder folder;
    // Both stores open before anything is written, so neither has loaded the other's keys.
    PreferenceStore first(folder.Path());
    PreferenceStore second(folder.Path());
    first.SetInt("Control", 1);
    second.SetInt("CameraIndex", 2); // second never saw "Control" in memory
    // `first` has not seen "CameraIndex". If it wrote out its own memory alone, that key would be
    // lost, so a write has to merge with what the file holds by then.
    first.SetInt("Mute", 1);
    PreferenceStore after(folder.Path());
    EXPECT_EQ(after.GetInt("Control"), 1);
    EXPECT_EQ(after.GetInt("CameraIndex"), 2);
    EXPECT_EQ(after.GetInt("Mute"), 1);
}

TEST(PreferenceStore, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    TempFolder folder;
    const fs::path file = folder.Path() / PreferenceStore::FileName;
    // The text breaks off inside a key, as a file cut short would.
    std::ofstream(file) << "{\"nn\": \"Ann\", \"Control";
    LogCapture log;
    PreferenceStore store(folder.Path());
    EXPECT_FALSE(store.HasKey("nn"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));

    // Exactly one copy must be kept, with the broken text unchanged, so the player's data can
    // still be recovered by hand.
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with("Preferences.json.damaged-")) {
            ++kept;
            std::ifstream in(entry.path());
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(text, "{\"nn\": \"Ann\", \"Control");
        }
    EXPECT_EQ(kept, 1);
    // The damaged file has been moved out of the way, so the path is free and saving works again
    // at once.
    EXPECT_TRUE(store.SetInt("Control", 2));
    EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("Control"), 2);
}
