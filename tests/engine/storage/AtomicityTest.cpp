// A writer killed at random moments must leave every file whole: the old version or the new one.
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveFiles.h"
#include "tests/engine/storage/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Slot {
    int64_t value = 0;
    static constexpr auto Fields() { return std::tuple{JsonField{"value", &Slot::value}}; }
};

// Large enough that a torn write would show; every slot carries the record's own counter.
struct Snapshot {
    // Written with the same value as every slot, so a file mixing two saves would show a slot that
    // differs from the counter.
    int64_t counter = 0;
    std::vector<Slot> slots = std::vector<Slot>(300);
    static constexpr auto Fields() {
        return std::tuple{JsonField{"counter", &Snapshot::counter}, JsonField{"slots", &Snapshot::slots}};
    }
};

// Runs in the forked child and must not return, or the child would carry on with the parent's
// test. For the same reason it ends with _exit, which skips exit handlers and does not flush stdio
// buffers copied from the parent.
[[noreturn]] void WriteUntilKilled(const fs::path& folder, int readyPipe, int64_t start) {
    LogCapture quiet; // the child's log stays off the test output
    SaveFiles files(folder);
    PreferenceStore preferences(folder);
    Snapshot snapshot;
    for (int64_t i = start; i < start + 100000; ++i) {
        snapshot.counter = i;
        for (auto& slot : snapshot.slots)
            slot.value = i;
        files.Save("GameData", snapshot);
        preferences.SetInt("Counter", static_cast<int32_t>(i));
        // The byte is sent only after both files were written once, so the parent never kills a
        // writer that has saved nothing in this round.
        if (i == start) {
            char ready = 1;
            [[maybe_unused]] auto written = ::write(readyPipe, &ready, 1);
        }
    }
    _exit(0);
}

// A file that cannot be opened gives an empty string, which then fails to parse as JSON.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(AtomicWrites, KilledWriterLeavesEveryFileWhole) {
    TempFolder folder;
    // The fixed seed repeats the same delays on each run; the moment at which a kill lands still
    // depends on scheduling.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicroseconds(0, 2000);
    int64_t lastCounter = 0;

    for (int round = 0; round < 250; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // Starting one above the last value read makes progress checkable. If the last round
            // read 40, this child saves 41 before it signals, so the file must now hold 41 or
            // more.
            WriteUntilKilled(folder.Path(), ready[1], lastCounter + 1);
        }
        ::close(ready[1]);
        char signal = 0;
        // The parent has closed its write end, so a child that dies early makes this read return 0
        // and fail the test, where it would otherwise block forever.
        ASSERT_EQ(::read(ready[0], &signal, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        // Waiting reaps the child and makes sure it is gone before the files are read.
        int status = 0;
        ::waitpid(child, &status, 0);

        SCOPED_TRACE("round " + std::to_string(round));
        Snapshot read;
        ASSERT_EQ(SaveFiles(folder.Path()).Load("GameData", read), SaveFiles::ReadStatus::Loaded);
        ASSERT_EQ(read.slots.size(), 300u);
        // A whole save has one value throughout; a counter of 42 with a slot still at 41 would
        // mean parts of two saves.
        for (const auto& slot : read.slots)
            ASSERT_EQ(slot.value, read.counter);
        ASSERT_GT(read.counter, lastCounter);
        lastCounter = read.counter;

        // The last argument turns parse exceptions off, so broken text gives a discarded value
        // that fails is_object instead of throwing.
        auto preferences =
            nlohmann::json::parse(ReadWhole(folder.Path() / PreferenceStore::FileName), nullptr, false);
        ASSERT_TRUE(preferences.is_object());
        ASSERT_TRUE(preferences.contains("Counter"));
    }

    // Temporaries of the killed writers are cleared when the folder is next opened.
    DataFolder::Prepare(folder.Path());
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_FALSE(AtomicFile::IsTemporaryName(entry.path().filename().string())) << entry.path();
}
